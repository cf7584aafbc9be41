/*
 * Opens the picture and font libraries at most once each and hands out tables of their functions.
 * Each library has a function-local state holding a once flag, the table and the outcome. The
 * worker and the main thread go through the same flags, so whichever comes first opens a library
 * and the other waits or finds it done. Faults are stored by the opener and logged later by the
 * thread that asks for the table.
 */
#include "backends/sdl/MediaLibraries.h"

#include <atomic>
#include <future>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine::sdl {
namespace {

template <typename Api>
struct Opened {
    std::once_flag once;
    Api api;
    bool ok = false;
    std::string fault;    // written by whichever thread opened it, read after `once`
    bool logged = false;  // main thread only
};

Opened<ImageLibrary>& ImageState() {
    static Opened<ImageLibrary> state;
    return state;
}

Opened<FontLibrary>& FontState() {
    static Opened<FontLibrary> state;
    return state;
}

// The && chain stops at the first function that cannot be bound, so a failure may leave the table
// half filled. Take hands out the table only when ok is set, so callers see all functions or none.
void OpenImages(Opened<ImageLibrary>& state) {
    SharedLibrary library("libSDL2_image-2.0.so.0");
    ImageLibrary& api = state.api;
    state.ok = library.Bind("IMG_Load_RW", api.Load_RW) &&
               library.Bind("IMG_LoadSizedSVG_RW", api.LoadSizedSVG_RW) &&
               library.Bind("IMG_SavePNG_RW", api.SavePNG_RW);
    state.fault = library.Fault();
}

void OpenFonts(Opened<FontLibrary>& state) {
    SharedLibrary library("libSDL2_ttf-2.0.so.0");
    FontLibrary& api = state.api;
    state.ok = library.Bind("TTF_Init", api.Init) && library.Bind("TTF_Quit", api.Quit) &&
               library.Bind("TTF_OpenFont", api.OpenFont) && library.Bind("TTF_CloseFont", api.CloseFont) &&
               library.Bind("TTF_SetFontSize", api.SetFontSize) &&
               library.Bind("TTF_SetFontWrappedAlign", api.SetFontWrappedAlign) &&
               library.Bind("TTF_RenderUTF8_Blended_Wrapped", api.RenderUTF8_Blended_Wrapped);
    state.fault = library.Fault();
}

template <typename Api>
const Api* Take(Opened<Api>& state, void (*open)(Opened<Api>&), const char* consequence) {
    // Blocks while the worker is inside this same flag; once it returns, ok and fault are settled
    // and can be read without a lock.
    std::call_once(state.once, open, state);
    if (state.ok) return &state.api;
    if (!state.logged) {
        state.logged = true;
        Log::Error("cannot open " + state.fault + ": " + consequence);
    }
    return nullptr;
}

struct Background {
    std::atomic<bool> opening{false};
    std::future<void> worker;  // its destructor waits for an attempt still under way at exit
};

Background& BackgroundState() {
    static Background state;
    return state;
}

}  // namespace

void OpenMediaLibrariesInBackground() {
    Background& background = BackgroundState();
    // The future is never taken with get, so it stays valid after the worker ends and a second
    // call stops here.
    if (background.worker.valid()) return;
    // Set before the launch: set after it, a quick worker could clear the flag first and leave it
    // true for good.
    background.opening = true;
    background.worker = std::async(std::launch::async, [&background] {
        std::call_once(ImageState().once, OpenImages, ImageState());
        // Pictures and fonts have separate flags, so a caller of Images does not wait for the
        // fonts.
        std::call_once(FontState().once, OpenFonts, FontState());
        background.opening = false;
    });
}

bool MediaLibrariesOpening() {
    return BackgroundState().opening;
}

const ImageLibrary* Images() {
    return Take(ImageState(), OpenImages, "pictures are drawn as plain rects and no screenshot is written");
}

const FontLibrary* Fonts() {
    return Take(FontState(), OpenFonts, "no text is drawn");
}

}  // namespace engine::sdl
