#pragma once
// The host: sets up the runtime from the options (log, preferences, clock and seed, resources, analytics,
// scenes), then runs it in a window or headless, or checks a level table, and turns the outcome into the
// process exit status.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Session.h"
#include "engine/render/DrawList.h"
#include "sdk/remoteconfig/HttpGet.h"

namespace engine {
class Runtime;
class Resources;
}  // namespace engine

namespace app {

class Application {
public:
    explicit Application(Options options, AppPaths paths = DefaultPaths());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the script ends, the frames run out or the window closes; returns the exit status.
    int Run();

private:
    // `demo`: the built-in demo script is played; without --prefs it gets a fresh profile in memory (and
    // no events file), and without --seed the seed it is written for.
    void SetUpRuntime(bool demo);
    // Its two halves: the runtime with its seed (and the log file's opening line), then the preferences,
    // resources and services, which a window sets up after showing its launch frame.
    void StartRuntime(bool demo);
    void FinishRuntime(bool demo);
    int CheckLevels();
    int RunHeadless(const std::string& scriptPath);
    int RunFrames(int frames);
    // Returns -1 when no window can be opened.
    int RunWindow();
    bool SafeFrame(float delta, bool pressed, engine::Vec2 position);
    bool SafePauseNotice(bool paused);

    // First, so that it goes last: every fetch worker is joined before the network library is cleaned up.
    sdk::remoteconfig::HttpSession http_;
    Options options_;
    AppPaths paths_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool analyticsInstalled_ = false;
    engine::DrawList drawList_;  // reused every frame
};

}  // namespace app
