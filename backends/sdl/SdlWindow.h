#pragma once
// The desktop/phone window: resizable and high-DPI aware, the portrait canvas letterboxed inside it. F11 and
// Alt+Enter toggle fullscreen; closing the window ends the run at once. Esc and the phone's back key are
// reported as the one back key, F1 as itself, for the game to answer. The mouse's main button and the first
// touch are the primary pointer, reported in canvas units. SDL's own headers stay inside this backend.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/CanvasRendererOptions.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace engine::sdl {

class SdlCanvasRenderer;

// What one poll found: the primary pointer's raw state for the next frame, in canvas units, and whether the
// game went to the background (the window lost focus or was minimised) or came back.
struct PointerSample {
    bool pressed = false;
    Vec2 position{};
    // Set only by a poll that changed it: true to the background, false back to the foreground.
    std::optional<bool> paused;
    // Keys pressed since the last poll.
    KeySet keys;
    // The window may no longer show the last frame (resized, uncovered, its renderer reset): draw it all.
    bool exposed = false;
};

// The screen the window is on: its size in pixels and its density (dots per inch; 0 when the system does
// not say).
struct DisplayInfo {
    int width = 0;
    int height = 0;
    float dpi = 0.f;
};

struct SdlWindowOptions {
    std::string title = "Pairlink";
    bool fullscreen = false;
    int width = 450, height = 800;  // windowed size in screen points
    bool vsync = true;
    Color barColor = Color::Black();
    Color canvasColor = Color::Black();
    CanvasRendererOptions renderer;
};

class SdlWindow {
public:
    // Opens the window; null with a log line when there is no display (the caller then runs headless).
    static std::unique_ptr<SdlWindow> Create(const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles pending events and updates `pointer` and its pause notice; false once the user asked to quit.
    bool PollEvents(PointerSample& pointer);
    // Clears, draws the list into the letterboxed canvas and shows the frame; false (nothing shown) while the
    // picture and font libraries are still opening, so that no frame ever shows without its pictures.
    bool Present(const DrawList& list);
    // Shows the whole window in one colour at once, before the first scene frame is ready (pictures, text and
    // the renderer's first drawing take tens of milliseconds more), as a phone shows an app's launch screen.
    void PresentLaunchFrame(Color color);

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The display the window is on now.
    DisplayInfo Display() const;
    // The canvas placement for the current output size.
    Letterbox CurrentLetterbox() const;
    // The SDL objects behind the window, for code inside this backend (tests read pixels back).
    SDL_Window* NativeWindow() const { return window_; }
    SDL_Renderer* NativeRenderer() const { return renderer_; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const SdlWindowOptions& options);
    // Bars in their colour, the canvas area in `canvasColor`.
    void ClearCanvas(const Letterbox& box, Color canvasColor);
    void HandleKey(const SDL_KeyboardEvent& key, KeySet& keys);
    void HandleWindowEvent(const SDL_WindowEvent& event, bool& exposed);
    Vec2 CanvasFromWindowPoint(float x, float y) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlCanvasRenderer> canvas_;
    SdlWindowOptions options_;
    bool quit_ = false;
    bool background_ = false;  // lost focus or minimised, and not back since
    bool pressed_ = false;
    bool releasePending_ = false;  // a press and release between two polls still shows one pressed frame
    int64_t finger_ = 0;           // an SDL_FingerID
    bool fingerActive_ = false;
    Vec2 position_{};
};

}  // namespace engine::sdl
