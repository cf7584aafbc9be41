/*
 * Opens an SDL window with its renderer, turns SDL events into one pointer sample per poll, and
 * draws frames into the letterboxed canvas. Create does the setup that can fail and hands the
 * results to the constructor; the destructor undoes it in reverse. PollEvents drains the queue
 * into members that outlive the call (press, position, background, quit) and copies them to the
 * caller's sample, so a held button stays pressed without new events. Drawing and pointer
 * conversion both fit the letterbox to the current output size, so they agree after a resize.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL.h>

#include "backends/sdl/CanvasGeometry.h"
#include "backends/sdl/MediaLibraries.h"
#include "backends/sdl/SdlCanvasRenderer.h"
#include "engine/core/Log.h"

namespace engine::sdl {

// Each failure path gives back just what was acquired before it. SDL counts SDL_InitSubSystem
// calls, so a successful one needs its own SDL_QuitSubSystem, here or in the destructor.
std::unique_ptr<SdlWindow> SdlWindow::Create(const SdlWindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("window: no display: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no window,
    // unless someone asked for such a driver by name (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    // Null only when the variable is unset, so setting it to "dummy" skips the check below and the
    // window opens on that driver.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && requested == nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        Log::Warning(std::string("window: no display (only the '") + driver + "' video driver is available)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Log::Warning(std::string("window: cannot open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 rendererFlags =
        SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer) {
        Log::Info(std::string("window: no accelerated renderer (") + SDL_GetError() +
                  "), drawing in software");
        // The fallback does not ask for vsync, even with options.vsync set, so presenting may not
        // pace the frames here.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Warning(std::string("window: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach. From here the object owns both the
    // window and the renderer.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, options));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const SdlWindowOptions& options)
    : window_(window),
      renderer_(renderer),
      canvas_(std::make_unique<SdlCanvasRenderer>(renderer, options.renderer)),
      options_(options) {}

DisplayInfo SdlWindow::Display() const {
    DisplayInfo info;
    // Negative on failure, which skips both display queries: the size then comes from the
    // renderer's output and dpi keeps its default of 0.
    const int index = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode;
    if (index >= 0 && SDL_GetDesktopDisplayMode(index, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        info.width = mode.w;
        info.height = mode.h;
    } else {
        // Without a display mode the window's own pixels are the screen the game has.
        SDL_GetRendererOutputSize(renderer_, &info.width, &info.height);
    }
    float dpi = 0.f;
    if (index >= 0 && SDL_GetDisplayDPI(index, &dpi, nullptr, nullptr) == 0 && dpi > 0.f) info.dpi = dpi;
    return info;
}

SdlWindow::~SdlWindow() {
    canvas_.reset();  // its textures belong to the renderer
    // The renderer draws into the window and both rely on the video subsystem, so they go in this
    // order.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox SdlWindow::CurrentLetterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::Fit(w, h);
}

// Mouse positions come in screen points; on high-DPI outputs a point is several pixels.
Vec2 SdlWindow::CanvasFromWindowPoint(float x, float y) const {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &pixelW, &pixelH);
    // A 450x800 window with a 900x1600 output gives a scale of 2, so the point (225, 400) becomes
    // pixel (450, 800) before the letterbox maps it to canvas units. A window size of 0 falls back
    // to 1 instead of dividing by zero.
    const float scaleX = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.f;
    const float scaleY = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.f;
    return Letterbox::Fit(pixelW, pixelH).ToCanvas({x * scaleX, y * scaleY});
}

bool SdlWindow::PollEvents(PointerSample& pointer) {
    // Delivers the release held back by the previous poll. It must run before the event loop, so
    // that a new press arriving in this poll can set pressed_ again.
    if (releasePending_) {
        pressed_ = false;
        releasePending_ = false;
    }
    bool pressedThisPoll = false;
    // Focus and minimise events come in pairs (minimising also loses focus): one notice per change.
    const bool wasBackground = background_;
    pointer.paused.reset();
    pointer.keys.Clear();
    pointer.exposed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop keeps draining the queue after this. quit_ is not reset, so later polls
                // return false as well.
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window, pointer.exposed);
                break;
            case SDL_RENDER_TARGETS_RESET:
            // A reset can lose what the renderer held on the graphics device, so the last frame
            // has to be drawn again.
            case SDL_RENDER_DEVICE_RESET:
                pointer.exposed = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                background_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                break;
            case SDL_KEYDOWN:
                HandleKey(event.key, pointer.keys);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report touches as mouse events under this id. The finger cases
                // below handle touches, so taking these too would count a touch twice.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                position_ = CanvasFromWindowPoint(static_cast<float>(event.button.x),
                                                  static_cast<float>(event.button.y));
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    pressed_ = true;
                    pressedThisPoll = true;
                } else if (pressedThisPoll) {
                    releasePending_ = true;
                } else {
                    pressed_ = false;
                }
                break;
            case SDL_MOUSEMOTION:
                // While a finger is down it alone moves the pointer, so a mouse moving at the same
                // time cannot drag it away.
                if (event.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
                position_ = CanvasFromWindowPoint(static_cast<float>(event.motion.x),
                                                  static_cast<float>(event.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const SDL_TouchFingerEvent& touch = event.tfinger;
                // The first finger down becomes the pointer and keeps it until it lifts; other
                // fingers are dropped by the id check below. A finger still resting when the first
                // one lifts does not take over, since only a new SDL_FINGERDOWN claims the
                // pointer.
                if (event.type == SDL_FINGERDOWN && !fingerActive_) {
                    fingerActive_ = true;
                    finger_ = touch.fingerId;
                    pressed_ = true;
                    pressedThisPoll = true;
                }
                if (!fingerActive_ || touch.fingerId != finger_) break;
                // Touch coordinates are normalised to the window.
                int pixelW = 0, pixelH = 0;
                SDL_GetRendererOutputSize(renderer_, &pixelW, &pixelH);
                // Normalised coordinates scale straight to pixels, without the window-point step
                // the mouse needs: x = 0.5 on a 900 pixel wide output is pixel 450.
                position_ = Letterbox::Fit(pixelW, pixelH)
                                .ToCanvas({touch.x * static_cast<float>(pixelW),
                                           touch.y * static_cast<float>(pixelH)});
                if (event.type == SDL_FINGERUP) {
                    fingerActive_ = false;
                    if (pressedThisPoll) {
                        releasePending_ = true;
                    } else {
                        pressed_ = false;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    pointer.pressed = pressed_;
    pointer.position = position_;
    if (background_ != wasBackground) pointer.paused = background_;
    return !quit_;
}

// Only background_, quit_ and the caller's exposed flag change here. PollEvents turns the
// background change into a notice once the queue is empty.
void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event, bool& exposed) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            exposed = true;
            break;
        // SDL adds an SDL_QUIT of its own only when the last window closes, so the close request
        // is taken here too.
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            background_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            background_ = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            background_ = false;
            exposed = true;
            break;
        default:
            break;
    }
}

// Auto-repeat is dropped first, so a held key is reported once and holding F11 does not flip the
// window back and forth.
void SdlWindow::HandleKey(const SDL_KeyboardEvent& key, KeySet& keys) {
    if (key.repeat) return;
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        keys.Add(Key::Back);
    } else if (code == SDLK_F1) {
        keys.Add(Key::F1);
    } else if (code == SDLK_F11 ||
               ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))) {
        SetFullscreen(!IsFullscreen());
    } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
        keys.Add(Key::Return);
    } else if (code == SDLK_SPACE) {
        keys.Add(Key::Space);
    } else if (code == SDLK_TAB) {
        keys.Add(Key::Tab);
    } else if (code == SDLK_LEFT) {
        keys.Add(Key::Left);
    } else if (code == SDLK_RIGHT) {
        keys.Add(Key::Right);
    } else if (code == SDLK_UP) {
        keys.Add(Key::Up);
    } else if (code == SDLK_DOWN) {
        keys.Add(Key::Down);
    }
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    // Passing 0 returns to a normal window. A failed switch is only logged, and IsFullscreen keeps
    // telling the real state because it asks SDL.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    }
}

bool SdlWindow::IsFullscreen() const {
    // The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so this is true for either kind
    // of fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ClearCanvas(const Letterbox& box, Color canvasColor) {
    const SDL_Color bars = ToSdlColor(options_.barColor);
    // With blending off the fill replaces the bar colour instead of mixing with it. The mode stays
    // set on the renderer afterwards.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    // SDL_RenderClear covers the whole output, so the bars need no rects of their own: what the
    // canvas fill leaves uncovered is the bars.
    SDL_RenderClear(renderer_);
    const SDL_Color background = ToSdlColor(canvasColor);
    const SDL_FRect canvasArea{box.x, box.y, box.Width(), box.Height()};
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRectF(renderer_, &canvasArea);
}

// Unlike Present, this neither waits for the media libraries nor touches canvas_, so it can run
// right after Create.
void SdlWindow::PresentLaunchFrame(Color color) {
    // A clear and nothing else: the first drawn rect would make a software GL driver compile its first
    // shader (milliseconds) before anything shows.
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::Present(const DrawList& list) {
    // Returns before the renderer is touched, so what is on screen stays there and the caller can
    // try again later.
    if (MediaLibrariesOpening()) return false;
    const Letterbox box = CurrentLetterbox();
    // The canvas renderer must have this frame's box before Draw, and ClearCanvas gets the same
    // one, so the background and the drawn list line up.
    canvas_->SetLetterbox(box);
    ClearCanvas(box, options_.canvasColor);
    canvas_->Draw(list);
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace engine::sdl
