#include "backends/sdl/MediaLibraries.h"

#include <dlfcn.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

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

// Looks `name` up into `slot`; false with the fault recorded when the library lacks it.
template <typename Function>
bool Bind(void* handle, const char* file, const char* name, Function& slot, std::string& fault) {
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    if (slot) return true;
    fault = std::string(file) + " has no " + name + " (too old a version?)";
    return false;
}

void OpenImages(Opened<ImageLibrary>& state) {
    constexpr const char* kFile = "libSDL2_image-2.0.so.0";
    void* handle = dlopen(kFile, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        state.fault = error ? error : kFile;
        return;
    }
    ImageLibrary& api = state.api;
    state.ok = Bind(handle, kFile, "IMG_Load", api.Load, state.fault) &&
               Bind(handle, kFile, "IMG_LoadSizedSVG_RW", api.LoadSizedSVG_RW, state.fault) &&
               Bind(handle, kFile, "IMG_SavePNG", api.SavePNG, state.fault);
    // The handle stays open for the life of the process: textures and surfaces outlive any one user.
}

void OpenFonts(Opened<FontLibrary>& state) {
    constexpr const char* kFile = "libSDL2_ttf-2.0.so.0";
    void* handle = dlopen(kFile, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        state.fault = error ? error : kFile;
        return;
    }
    FontLibrary& api = state.api;
    state.ok =
        Bind(handle, kFile, "TTF_Init", api.Init, state.fault) &&
        Bind(handle, kFile, "TTF_Quit", api.Quit, state.fault) &&
        Bind(handle, kFile, "TTF_OpenFont", api.OpenFont, state.fault) &&
        Bind(handle, kFile, "TTF_CloseFont", api.CloseFont, state.fault) &&
        Bind(handle, kFile, "TTF_SetFontSize", api.SetFontSize, state.fault) &&
        Bind(handle, kFile, "TTF_SetFontWrappedAlign", api.SetFontWrappedAlign, state.fault) &&
        Bind(handle, kFile, "TTF_RenderUTF8_Blended_Wrapped", api.RenderUTF8_Blended_Wrapped, state.fault);
}

template <typename Api>
const Api* Take(Opened<Api>& state, void (*open)(Opened<Api>&), const char* consequence) {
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
    if (background.worker.valid()) return;
    background.opening = true;
    background.worker = std::async(std::launch::async, [&background] {
        std::call_once(ImageState().once, OpenImages, ImageState());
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
