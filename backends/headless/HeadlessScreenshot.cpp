#include "backends/headless/HeadlessScreenshot.h"

#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/SdlCanvasRenderer.h"
#include "engine/core/Log.h"

namespace engine::headless {

HeadlessScreenshot::HeadlessScreenshot(sdl::CanvasRendererOptions options, Color background)
    : options_(std::move(options)), background_(background) {}

HeadlessScreenshot::~HeadlessScreenshot() = default;

bool HeadlessScreenshot::Save(const DrawList& list, const std::string& path) {
    if (!canvas_) canvas_ = sdl::OffscreenCanvas::Create(720, 1280, options_);
    if (!canvas_) {
        Log::Error("screenshot: no off-screen canvas, '" + path + "' not written");
        return false;
    }
    canvas_->Render(list, background_);
    const bool saved = canvas_->SavePng(path);
    // Shots are seconds of play apart and show other screens: textures kept between them would save a few
    // milliseconds of rasterising and hold megabytes for the rest of the run.
    canvas_->Renderer().DropTextures();
    return saved;
}

}  // namespace engine::headless
