#pragma once
// The host: sets up the runtime from the options (log, preferences, seed, resources, scenes), then runs
// it in a window or headless and turns the outcome into the process exit status.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/render/DrawList.h"

namespace engine {
class Runtime;
}

namespace app {

// Where the application finds its files; the defaults come from the build.
struct AppPaths {
    std::string assetDir;    // assets/ of the source tree
    std::string sourceDir;   // root that the picture manifest's folder is relative to
    std::string soundDir;    // generated <name>.wav files
    std::string demoScript;  // played headless when there is no display
};

// The paths this build was configured with.
AppPaths DefaultPaths();

class Application {
public:
    explicit Application(Options options, AppPaths paths = DefaultPaths());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the script ends, the frames run out or the window closes; returns the exit status.
    int Run();

private:
    void SetUpRuntime();
    int RunHeadless(const std::string& scriptPath);
    int RunFrames(int frames);
    // Returns -1 when no window can be opened.
    int RunWindow();
    bool SafeFrame(float delta, bool pressed, engine::Vec2 position);

    Options options_;
    AppPaths paths_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::DrawList drawList_;  // reused every frame
};

}  // namespace app
