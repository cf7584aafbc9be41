#pragma once
// The part of the canvas a draw command can paint, in canvas units: a box holding every pixel any backend
// draws for it (a text as it may wrap or spill past its rect, a line's width and round caps, a mesh's
// triangles). Redrawing part of the screen relies on it: outside its box, a command paints nothing.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace engine {

// An axis-aligned box; empty until something is added.
struct CanvasBox {
    float x0 = 1.f, y0 = 1.f, x1 = 0.f, y1 = 0.f;

    bool Empty() const { return x1 < x0 || y1 < y0; }
    void Add(Vec2 p) {
        if (Empty()) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            return;
        }
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void Add(const CanvasBox& other) {
        if (other.Empty()) return;
        Add(Vec2{other.x0, other.y0});
        Add(Vec2{other.x1, other.y1});
    }
    CanvasBox Grown(float by) const {
        if (Empty()) return *this;
        return {x0 - by, y0 - by, x1 + by, y1 + by};
    }
    bool Overlaps(const CanvasBox& other) const {
        return !Empty() && !other.Empty() && x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 &&
               other.y0 <= y1;
    }
    float Area() const { return Empty() ? 0.f : (x1 - x0) * (y1 - y0); }
    bool operator==(const CanvasBox&) const = default;
};

// Every pixel the command can paint lies inside this box (before antialiasing, which a caller allows for
// by growing it by a pixel or two).
CanvasBox DrawBounds(const DrawCommand& command);

// Antialiasing and rounding reach this many pixels past a command's box.
inline constexpr float kPaintMarginPixels = 2.f;
// The command's box grown by that margin at `pixelsPerUnit`: outside it, the command leaves every pixel as
// it was.
inline CanvasBox PaintedBounds(const DrawCommand& command, float pixelsPerUnit) {
    return DrawBounds(command).Grown(kPaintMarginPixels / (pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f));
}

// Whole output pixels, x and y of the top-left corner (y down).
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
// The pixels a canvas box touches on an output placed by `box`, whole pixels outward, cut to the canvas.
PixelBox ToPixelBox(const CanvasBox& region, const Letterbox& box);

}  // namespace engine
