// The browser page's entry: the page passes its settings as command-line flags (the script, when one is
// given, as a file it wrote first); the host then runs one step per browser frame.
#include <emscripten.h>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/web/WebHost.h"
#include "backends/web/WebBindings.h"

namespace {

void Tick(void* host) {
    static_cast<app::WebHost*>(host)->Tick();
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "pairlink: %s\n", parsed.error.c_str());
        pl_page_status("error", app::kUsageExit, parsed.error.c_str());
        return app::kUsageExit;
    }
    // Lives for the page's lifetime: the browser calls it every frame after main returns.
    static app::WebHost host(parsed.options);
    if (!host.Start()) return 1;
    emscripten_set_main_loop_arg(Tick, &host, 0, false);
    return 0;
}
