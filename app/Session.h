#pragma once
// What every host (the desktop and headless application, the browser page) sets up the same way for a
// session: the wall clock and random seed, the resource store, the outside services and the scenes.
// The host picks the preferences store, the sound device and the way frames are driven.
#include <cstdint>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
class Resources;
}  // namespace engine

namespace app {

// Where the application finds its files (app/DataFolder.h finds the program's own).
struct AppPaths {
    std::string assetDir;    // assets/ of the data folder: levels, settings, shop, picture manifests
    std::string sourceDir;   // the data folder: the root that the picture manifests' folders are relative to
    std::string soundDir;    // the resource store's sound folder: AudioClip/<name>.wav below it
    std::string demoScript;  // played headless when there is no display
    std::string uiPictures;  // the manifest of the pictures the screens use (faces, icons)
};

// Starts the session's wall clock and seeds the shared generator. With a seed the clock starts at a fixed
// moment whose millisecond is the seed, so the same seed repeats a run; without one both come from now.
// Returns the seed used.
uint32_t SeedSession(engine::Runtime& runtime, std::optional<uint32_t> seed);
// The log line that says how to repeat the run; apart from SeedSession so that a log file's run header
// can come before it.
void LogSeed(uint32_t seed);

// Points the resource store at the picture manifests and the generated sounds; faults are logged.
void SetUpResources(engine::Resources& assets, const AppPaths& paths);

// The analytics events file a session writes: --events, else events.jsonl beside the preferences file.
std::string EventsPath(const Options& options, const std::string& prefsPath);

// Installs the analytics stand-in (writing to `eventsPath`; empty keeps events in memory), the ad
// services from the options, and registers the game's scenes. Analytics must be in place before "Main"
// loads: the analytics catalogue starts the service when it wakes.
void InstallSessionServices(engine::Runtime& runtime, const Options& options, const AppPaths& paths,
                            const std::string& eventsPath);

// Tells the ad scheduler and the analytics catalogue, when they live, that the game went to the background
// (true) or came back (false). The window and the page report it; headless runs have no such moments.
void NotifyApplicationPause(bool paused);

}  // namespace app
