#pragma once
// Settings of the canvas renderer, kept free of SDL headers so that code outside backends/sdl can pass them.
#include <cstddef>
#include <string>

namespace engine::sdl {

struct CanvasRendererOptions {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    size_t pictureCacheLimit = 256;  // textures, each one (file, raster size)
    size_t textCacheLimit = 512;     // textures, each one (text, size, style)
    bool roundLineCaps = true;
};

}  // namespace engine::sdl
