#pragma once
// Draws a mesh handed to it, with a texture, as part of the UI: the mesh's x and y are in its object's
// local space (relative to the pivot, before scale), turned, scaled and moved with the object. An empty
// mesh, or none, draws nothing.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class Mesh;
struct Sprite;

class CanvasRenderer : public Component, public Drawable {
public:
    Color color = Color::White();

    // The mesh to draw (borrowed; it must outlive its use here, or be replaced first).
    void SetMesh(const Mesh* mesh) { mesh_ = mesh; }
    const Mesh* GetMesh() const { return mesh_; }
    // The texture (borrowed); none draws the vertex colours alone.
    void SetTexture(const Sprite* texture) { texture_ = texture; }
    const Sprite* GetTexture() const { return texture_; }
    // Forgets mesh and texture.
    void Clear() {
        mesh_ = nullptr;
        texture_ = nullptr;
    }

    void AppendDraw(DrawList& list, float alpha) const override;

private:
    const Mesh* mesh_ = nullptr;
    const Sprite* texture_ = nullptr;
};

}  // namespace engine
