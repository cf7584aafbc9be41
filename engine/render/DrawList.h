#pragma once
// What one frame draws, in draw order (later over earlier), in screen units (origin bottom-left, y up).
// Built by walking the scene; consumed by a backend. Reused from frame to frame without reallocating.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

struct Sprite;
class Mesh;
class SceneObject;

// Mesh: triangles of a mesh (its x and y through `transform`), each vertex's colour times `color`,
// textured with `sprite` when it has one.
enum class DrawKind : uint8_t { Quad, Text, Line, Mesh };
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal and vertical alignment of text inside its rect.
enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    const SceneObject* source = nullptr;
    Color color;  // tint (quad, text) or start colour (line), alpha already multiplied
    // Maps the rect (quad, text) or the ends (line) to the screen: rotation and the camera's view. The
    // identity, by far the common case, leaves them as they are.
    Affine2 transform;
    // Quad and text.
    Rect rect;
    const Sprite* sprite = nullptr;  // quad: none draws a plain rect in `color`
    FillMethod fill = FillMethod::None;
    bool fillFromEnd = false;  // fill origin: false = left/bottom/top-clockwise
    float fillAmount = 1.f;
    bool preserveAspect = false;
    std::string_view text;  // valid until the scene changes; the backend draws it at once
    float fontSize = 32.f;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    // Line.
    Vec2 from, to;
    float widthFrom = 1.f, widthTo = 1.f;
    Color colorTo;
    // Mesh; valid until the scene changes, like `text`.
    const engine::Mesh* mesh = nullptr;
};

class DrawList {
public:
    DrawList() { commands_.reserve(512); }
    void Clear() { commands_.clear(); }
    DrawCommand& Add() { return commands_.emplace_back(); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    size_t Size() const { return commands_.size(); }
    DrawCommand& At(size_t index) { return commands_[index]; }

private:
    std::vector<DrawCommand> commands_;
};

// Anything drawn: UI graphics, line renderers, world sprites, meshes. `alpha` is the product of the
// enclosing canvas groups.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void AppendDraw(DrawList& list, float alpha) const = 0;
    // Outside a canvas, drawables are sorted by layer, then order (then depth, far first, when the camera
    // keeps a depth texture); inside one, hierarchy order alone decides.
    virtual int SortingLayer() const { return 0; }
    virtual int SortingOrder() const { return 0; }
    virtual float SortingDepth() const { return 0.f; }
};

}  // namespace engine
