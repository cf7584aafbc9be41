#pragma once
// A picture that widgets show: a file of the picture set (SVG or PNG) rasterised by the backend at the
// size it is drawn, or a plain shape drawn by the backend itself.
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class SpriteShape : unsigned char { Picture, Rect, RoundedRect, Circle };

struct Sprite {
    std::string name;  // the name the game refers to it by
    std::string file;  // absolute path of the picture file; empty for shapes
    Vec2 nativeSize{100.f, 100.f};
    SpriteShape shape = SpriteShape::Picture;
    float cornerRadius = 0.f;  // RoundedRect: radius in canvas units at native size
    bool silhouette = false;   // Picture drawn as a dark shadow of itself (its shape, no colours)
    // Picture: rasterised at this fraction of the size it is drawn at, then scaled up. For smooth art (a
    // soft gradient) that loses nothing by it: a full-screen one would otherwise hold megabytes of texture.
    float rasterScale = 1.f;
};

}  // namespace engine
