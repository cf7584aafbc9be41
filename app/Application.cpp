#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/DeviceDescription.h"
#include "app/Language.h"
#include "app/Scenes.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "app/game/Style.h"
#include "backends/headless/HeadlessScreenshot.h"
#include "backends/sdl/MediaLibraries.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/render/RedrawTracker.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Languages.h"
#include "levels/LevelTable.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "sdk/url/UrlOpener.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a stall (debugger, dragged window) must not jump the game ahead
// Without working vsync (some drivers ignore it) the loop would spin; frames closer than this wait.
constexpr std::chrono::microseconds kShortestFrame{4000};
// A frame that shows nothing new has no vsync to wait for: the next one comes a display frame later.
constexpr std::chrono::microseconds kQuietFrame{16667};
// The seed the demo script is written for.
constexpr uint32_t kDemoSeed = 1;

void PrintShots(const std::vector<std::string>& shots) {
    if (shots.empty()) return;
    std::cout << "Screenshots:\n";
    for (const std::string& shot : shots) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(shot, ec);
        std::cout << "  " << (ec ? shot : absolute.lexically_normal().string()) << '\n';
    }
    std::cout.flush();
}

// SDL quietly falls back to its off-screen video driver when there is no display, which would "open" a
// window nobody sees; so on desktop Unix a display is one the environment names, or a driver the user
// chose with SDL_VIDEODRIVER.
bool DisplayLikely() {
#if defined(__linux__) || defined(__FreeBSD__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
#else
    return true;
#endif
}

// The start-up figures: "<what> presented at monotonic S s", comparable with any program that prints the
// same clock.
void LogPresented(const char* what,
                  std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now()) {
    const auto now = at.time_since_epoch();
    char line[96];
    std::snprintf(line, sizeof line, "%s presented at monotonic %.6f s", what,
                  std::chrono::duration<double>(now).count());
    engine::Log::Info(line);
}

}  // namespace

Application::Application(Options options, AppPaths paths)
    : options_(std::move(options)), paths_(std::move(paths)) {}

Application::~Application() {
    runtime_.reset();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::Log::SetDebug(false);
    // Closes the events file; a later session in this process starts from a fresh service.
    if (analyticsInstalled_) sdk::analytics::Install(nullptr);
    // A fetch still in flight is cancelled and its worker joined here, before main returns: joined by the
    // static that holds the service, after the exit-time clean-up of the TLS library, it would use freed
    // state (or wait on it for ever).
    sdk::remoteconfig::Install(nullptr);
    if (!options_.logPath.empty()) engine::Log::CloseFile();
}

void Application::SetUpRuntime(bool demo) {
    StartRuntime(demo);
    FinishRuntime(demo);
}

void Application::StartRuntime(bool demo) {
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Runtime& runtime = *runtime_;

    // The seed comes first: it belongs in the run's opening line of the log file.
    std::optional<uint32_t> chosenSeed = options_.seed;
    if (demo && !chosenSeed) chosenSeed = kDemoSeed;
    const uint32_t seed = SeedSession(runtime, chosenSeed);
    engine::Log::FileHeader("pairlink " PAIRLINK_VERSION ", seed " + std::to_string(seed) +
                            ", flags: " + (options_.arguments.empty() ? "(none)" : options_.arguments));
    LogSeed(seed);
}

void Application::FinishRuntime(bool demo) {
    engine::Runtime& runtime = *runtime_;
    // The demo is written for a fresh profile and one seed; it never touches the player's own progress.
    const bool demoProfile = demo && options_.prefsPath.empty();
    if (demoProfile) engine::Log::Info("demo session: a fresh profile, kept in memory");
    const std::string prefsPath =
        options_.prefsPath.empty() ? engine::SqlitePrefs::DefaultPath() : options_.prefsPath;
    std::string error;
    if (demoProfile) {
        // The runtime starts with an in-memory store.
    } else if (auto prefs = engine::SqlitePrefs::Open(prefsPath, &error)) {
        runtime.SetPrefs(std::move(prefs));
    } else {
        // The store has logged why; say what that means for this session, and tell the player once.
        engine::Log::Warning("preferences are kept in memory only for this session");
        runtime.Prefs().ReportSaveFailure();
    }

    SetUpResources(runtime.Assets(), paths_);
    StartLanguage(paths_.assetDir + "/text", options_.language,
                  engine::SystemLanguage([](const char* name) -> const char* { return std::getenv(name); }));

    const std::string eventsPath =
        demoProfile && options_.eventsPath.empty() ? "" : EventsPath(options_, prefsPath);
    InstallSessionServices(runtime, options_, paths_, eventsPath);
    analyticsInstalled_ = true;
}

int Application::CheckLevels() {
    const std::string path =
        options_.checkLevelsPath.empty() ? paths_.assetDir + "/levels.json" : options_.checkLevelsPath;
    if (std::string fault; !engine::OpenForReading(path, fault).Valid()) {
        std::fprintf(stderr, "pairlink: level table %s\n", fault.c_str());
        return kUsageExit;
    }
    // Picture names are checked against the resource store, so it needs the manifests; the text
    // catalogues beside the table are checked against each other and the pictures it shows.
    runtime_ = std::make_unique<engine::Runtime>();
    SetUpResources(runtime_->Assets(), paths_);
    const std::vector<std::string> faults = LevelTable::Check(path, paths_.assetDir + "/text");
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    if (faults.empty()) {
        std::printf("%s: no faults\n", path.c_str());
        return 0;
    }
    std::printf("%s: %zu fault%s\n", path.c_str(), faults.size(), faults.size() == 1 ? "" : "s");
    return kLevelFaultsExit;
}

bool Application::SafeFrame(float delta, bool pressed, engine::Vec2 position) {
    try {
        runtime_->Frame(delta, pressed, position);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("frame ended by an unexpected fault: ") + e.what());
    } catch (...) {
        engine::Log::Error("frame ended by an unexpected fault");
    }
    return false;
}

bool Application::SafePauseNotice(bool paused) {
    try {
        NotifyApplicationPause(paused);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("pause notice ended by an unexpected fault: ") + e.what());
    } catch (...) {
        engine::Log::Error("pause notice ended by an unexpected fault");
    }
    return false;
}

int Application::Run() {
    // The terminal gets warnings, errors and the few lines printed for the user (where screenshots went);
    // the log file gets everything but the debug lines. --verbose writes every line, debug too, to both.
    engine::Log::SetDebug(options_.verbose);
    engine::Log::SetConsoleLevel(options_.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (options_.checkLevels) return CheckLevels();
    if (!options_.logPath.empty()) engine::Log::OpenFile(options_.logPath);
    if (options_.headless) {
        SetUpRuntime(options_.scriptPath.empty() && !options_.frames);
        if (options_.frames) return RunFrames(*options_.frames);
        return RunHeadless(options_.scriptPath.empty() ? paths_.demoScript : options_.scriptPath);
    }
    if (DisplayLikely()) {
        // The picture and font libraries open meanwhile: the first scene frame needs them, nothing before it
        // does.
        engine::sdl::OpenMediaLibrariesInBackground();
        StartRuntime(false);
        const int status = RunWindow();
        if (status >= 0) return status;
        // The demo starts over in a session of its own.
        runtime_.reset();
    }
    if (IsOpenableScene(options_.scene)) {
        // The demo plays levels; it would run over the chosen scene and fail there.
        engine::Log::Error("no display could be opened, and --scene " + options_.scene +
                           " without a window needs --script FILE or --frames N");
        return kUsageExit;
    }
    engine::Log::Warning("no display could be opened: playing the headless demo " + paths_.demoScript +
                         " instead");
    SetUpRuntime(true);
    return RunHeadless(paths_.demoScript);
}

int Application::RunFrames(int frames) {
    DescribeDevice(HeadlessDevice());
    if (!LoadFirstScene(runtime_->Scenes(), options_.scene)) return 1;
    for (int i = 0; i < frames; ++i)
        if (!SafeFrame(kFixedFrame, false, {})) return 1;
    return 0;
}

int Application::RunHeadless(const std::string& scriptPath) {
    // The whole script is checked before the first frame.
    Script script;
    std::string error;
    if (!LoadScript(scriptPath, script, error)) {
        engine::Log::Error(error);
        return kUsageExit;
    }
    DescribeDevice(HeadlessDevice());
    if (!LoadFirstScene(runtime_->Scenes(), options_.scene)) return 1;

    engine::headless::HeadlessScreenshot screenshot;
    RunnerSettings settings;
    settings.shotsDir = options_.shotsDir;
    settings.frameSeconds = kFixedFrame;
    ScriptRunner runner(*runtime_, settings,
                        [this, &screenshot](engine::Runtime& runtime, const std::string& path) {
                            drawList_.Clear();
                            engine::SceneRenderer::BuildDrawList(runtime, drawList_);
                            return screenshot.Save(drawList_, path);
                        });
    RunOutcome outcome;
    try {
        outcome = runner.Run(script);
    } catch (const std::exception& e) {
        outcome.exitCode = 1;
        outcome.error = std::string("session ended by an unexpected fault: ") + e.what();
    }
    PrintShots(outcome.shots);
    if (outcome.exitCode != 0) engine::Log::Error(outcome.error);
    return outcome.exitCode;
}

int Application::RunWindow() {
    engine::sdl::SdlWindowOptions windowOptions;
    windowOptions.fullscreen = options_.window == WindowMode::Fullscreen;
    if (!DisplayLikely()) return -1;
    std::unique_ptr<engine::sdl::SdlWindow> window = engine::sdl::SdlWindow::Create(windowOptions);
    if (!window) return -1;
    // The launch screen's top colour, so that the window opens in the game's sky, not in black.
    window->PresentLaunchFrame(game::kSkyTop);
    const auto launched = std::chrono::steady_clock::now();
    FinishRuntime(false);
    LogPresented("first frame", launched);
    const engine::sdl::DisplayInfo display = window->Display();
    DescribeDevice({"Desktop", display.width, display.height, display.dpi});

    // The sound output opens meanwhile; sounds are modelled silently until it is there. Declared after
    // the window, so that an attempt still under way ends before the window shuts SDL down.
    auto audio = std::make_unique<engine::sdl::SdlAudioOpening>();
    if (!LoadFirstScene(runtime_->Scenes(), options_.scene)) return 1;

    // A player at a window may be sent to a web page; headless sessions only log such requests.
    sdk::url::SetOpenMode(sdk::url::OpenMode::System);
    // Every frame's list is built, but the window shows it only when it looks different from the one shown.
    runtime_->SetDrawEveryFrame(true);
    engine::RedrawTracker redraw;
    bool presented = false, shownThisFrame = false;
    runtime_->SetDrawHook([this, &window, &presented, &shownThisFrame, &redraw,
                           launched](engine::Runtime& runtime) {
        drawList_.Clear();
        engine::SceneRenderer::BuildDrawList(runtime, drawList_);
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
        const engine::RedrawPlan plan = redraw.Plan(drawList_, now, window->CurrentLetterbox().scale);
        if (!plan.draw || !window->Present(drawList_)) return;
        redraw.Shown(now);
        shownThisFrame = true;
        if (presented) return;
        presented = true;
        LogPresented("first scene frame");
    });
    engine::sdl::PointerSample pointer;
    // As if a frame had just run its shortest time: the first one does not wait.
    auto last = std::chrono::steady_clock::now() - kShortestFrame;
    int status = 0;
    while (window->PollEvents(pointer) && !runtime_->QuitRequested()) {
        const auto wait = shownThisFrame ? kShortestFrame : kQuietFrame;
        shownThisFrame = false;
        if (std::chrono::steady_clock::now() - last < wait) std::this_thread::sleep_until(last + wait);
        if (pointer.exposed) redraw.Invalidate();
        const auto now = std::chrono::steady_clock::now();
        const float delta = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        last = now;
        if (pointer.paused && !SafePauseNotice(*pointer.paused)) {
            status = 1;
            break;
        }
        std::unique_ptr<engine::sdl::SdlAudioDevice> device;
        std::string audioFault;
        if (audio && audio->Done(device, audioFault)) {
            audio.reset();
            if (device) {
                runtime_->Audio().SetDevice(std::move(device));
            } else {
                engine::Log::Warning("no sound output (" + audioFault + "): sounds are modelled silently");
            }
        }
        for (int k = 0; k < engine::kKeyCount; ++k)
            if (pointer.keys.Has(static_cast<engine::Key>(k)))
                runtime_->Input().PressKey(static_cast<engine::Key>(k));
        if (!SafeFrame(delta, pointer.pressed, pointer.position)) {
            status = 1;
            break;
        }
    }
    // The hook borrows the window, which goes first.
    runtime_->SetDrawHook(nullptr);
    sdk::url::SetOpenMode(sdk::url::OpenMode::LogOnly);
    return status;
}

}  // namespace app
