#include "backends/sdl/AlsaQuiet.h"

#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine::sdl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietenAlsaUnlessVerbose() {
    if (Log::ConsoleShows(LogLevel::Info)) return;
    // Looked up at run time, as SDL loads ALSA itself: no build dependency on ALSA's headers.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&Silent);
    // The library stays loaded: ALSA calls the handler for the rest of the run.
}
#else
void QuietenAlsaUnlessVerbose() {}
#endif

}  // namespace engine::sdl
