#pragma once
// The host: sets up the runtime from the options (log, preferences, clock and seed, resources, analytics,
// scenes), then runs it in a window or headless, or checks a level table, and turns the outcome into the
// process exit status.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/render/DrawList.h"

namespace engine {
class Runtime;
class Resources;
}  // namespace engine

namespace app {

// Where the application finds its files; the defaults come from the build.
struct AppPaths {
    std::string assetDir;    // assets/ of the source tree
    std::string sourceDir;   // root that the picture manifests' folders are relative to
    std::string soundDir;    // the resource store's sound folder: AudioClip/<name>.wav below it
    std::string demoScript;  // played headless when there is no display
    std::string uiPictures;  // the manifest of the pictures the screens use (faces, icons)
};

// The paths this build was configured with.
AppPaths DefaultPaths();

// Points the resource store at the picture manifests and the generated sounds; faults are logged.
void SetUpResources(engine::Resources& assets, const AppPaths& paths);

// The analytics events file a session writes: --events, else events.jsonl beside the preferences file.
std::string EventsPath(const Options& options, const std::string& prefsPath);

// Tells the ad scheduler and the analytics catalogue, when they live, that the game went to the background
// (true) or came back (false). The window reports it; headless runs have no such moments.
void NotifyApplicationPause(bool paused);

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
    int CheckLevels();
    int RunHeadless(const std::string& scriptPath);
    int RunFrames(int frames);
    // Returns -1 when no window can be opened.
    int RunWindow();
    bool SafeFrame(float delta, bool pressed, engine::Vec2 position);
    bool SafePauseNotice(bool paused);

    Options options_;
    AppPaths paths_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool analyticsInstalled_ = false;
    engine::DrawList drawList_;  // reused every frame
};

}  // namespace app
