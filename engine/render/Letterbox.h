#pragma once
// Where the 720 x 1280 portrait canvas lands inside a window or surface of some pixel size: scaled to fit,
// centred, aspect kept, bars around. Canvas units have y up; pixels have y down.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kCanvasWidth = 720.f;
inline constexpr float kCanvasHeight = 1280.f;

struct Letterbox {
    float x = 0.f, y = 0.f;  // top-left pixel of the canvas
    float scale = 1.f;       // pixels per canvas unit
    float Width() const { return kCanvasWidth * scale; }
    float Height() const { return kCanvasHeight * scale; }

    // Fits the canvas inside an output of the given pixel size.
    static Letterbox Fit(int pixelWidth, int pixelHeight) {
        Letterbox box;
        if (pixelWidth <= 0 || pixelHeight <= 0) return box;
        box.scale = std::min(static_cast<float>(pixelWidth) / kCanvasWidth,
                             static_cast<float>(pixelHeight) / kCanvasHeight);
        box.x = (static_cast<float>(pixelWidth) - box.Width()) * 0.5f;
        box.y = (static_cast<float>(pixelHeight) - box.Height()) * 0.5f;
        return box;
    }
    // Canvas point to output pixel.
    Vec2 ToPixels(Vec2 canvas) const {
        return {x + canvas.x * scale, y + (kCanvasHeight - canvas.y) * scale};
    }
    // Output pixel to canvas point (points in the bars land outside 0..720 x 0..1280).
    Vec2 ToCanvas(Vec2 pixel) const { return {(pixel.x - x) / scale, kCanvasHeight - (pixel.y - y) / scale}; }
};

}  // namespace engine
