#pragma once
// An off-screen picture of the canvas: SDL's software renderer drawing into a memory surface, through the
// same SdlCanvasRenderer as the window. Needs no display and no SDL video subsystem.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/CanvasRendererOptions.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {

class SdlCanvasRenderer;

// 8-bit RGBA pixels, rows top-down.
struct RgbaPixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RgbaPixel&) const = default;
};

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<RgbaPixel> pixels;
    RgbaPixel At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
    }
};

// Reads a picture file (PNG and the other formats SDL_image knows); false with a log line on failure.
bool ReadImage(const std::string& path, RgbaImage& out);

class OffscreenCanvas {
public:
    // A surface of the given pixel size with the canvas letterboxed in it; null (logged) on failure.
    static std::unique_ptr<OffscreenCanvas> Create(int width = 720, int height = 1280,
                                                   CanvasRendererOptions options = {});
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Clears the whole surface to `background` and draws the list.
    void Render(const DrawList& list, Color background);
    // Writes the surface as PNG; false with a log line naming the path on failure.
    bool SavePng(const std::string& path) const;
    // The surface's current pixels.
    RgbaImage Pixels() const;
    // Surface size in pixels, and the renderer that draws into it (its caches last as long as the canvas).
    int Width() const;
    int Height() const;
    SdlCanvasRenderer& Renderer() { return *canvas_; }

private:
    struct Handles;
    OffscreenCanvas(std::unique_ptr<Handles> handles, CanvasRendererOptions options);

    std::unique_ptr<Handles> handles_;
    std::unique_ptr<SdlCanvasRenderer> canvas_;
};

}  // namespace engine::sdl
