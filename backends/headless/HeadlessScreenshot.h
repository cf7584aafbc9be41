#pragma once
// Screenshots without a display: the draw list rendered by the same canvas renderer as the window, in
// software, into a 720 x 1280 surface, saved as PNG.
#include <memory>
#include <string>

#include "backends/sdl/CanvasRendererOptions.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {
class OffscreenCanvas;
}

namespace engine::headless {

class HeadlessScreenshot {
public:
    explicit HeadlessScreenshot(sdl::CanvasRendererOptions options = {}, Color background = Color::Black());
    ~HeadlessScreenshot();
    HeadlessScreenshot(const HeadlessScreenshot&) = delete;
    HeadlessScreenshot& operator=(const HeadlessScreenshot&) = delete;

    // Renders the list over the background and writes it to `path`; false with a log line naming the path.
    bool Save(const DrawList& list, const std::string& path);
    void SetBackground(Color background) { background_ = background; }

private:
    sdl::CanvasRendererOptions options_;
    Color background_;
    std::unique_ptr<sdl::OffscreenCanvas> canvas_;  // made on first use; keeps its caches between shots
};

}  // namespace engine::headless
