#include "backends/headless/HeadlessScreenshot.h"

#include "backends/sdl/OffscreenCanvas.h"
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
    return canvas_->SavePng(path);
}

}  // namespace engine::headless
