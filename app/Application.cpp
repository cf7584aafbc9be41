#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/Scenes.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "backends/headless/HeadlessScreenshot.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a stall (debugger, dragged window) must not jump the game ahead
// Without working vsync (some drivers ignore it) the loop would spin; frames closer than this wait.
constexpr std::chrono::microseconds kShortestFrame{4000};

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

}  // namespace

AppPaths DefaultPaths() {
    AppPaths paths;
    paths.assetDir = PAIRLINK_ASSET_DIR;
    paths.sourceDir = std::filesystem::path(PAIRLINK_ASSET_DIR).parent_path().string();
    paths.soundDir = std::string(PAIRLINK_GENERATED_DIR) + "/sounds";
    paths.demoScript = paths.assetDir + "/demo/demo.script";
    return paths;
}

Application::Application(Options options, AppPaths paths)
    : options_(std::move(options)), paths_(std::move(paths)) {}

Application::~Application() {
    runtime_.reset();
    if (!options_.logPath.empty()) engine::Log::CloseFile();
}

void Application::SetUpRuntime() {
    if (!options_.logPath.empty()) engine::Log::OpenFile(options_.logPath);
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Runtime& rt = *runtime_;

    const std::string prefsPath =
        options_.prefsPath.empty() ? engine::SqlitePrefs::DefaultPath() : options_.prefsPath;
    std::string error;
    if (auto prefs = engine::SqlitePrefs::Open(prefsPath, &error)) {
        rt.SetPrefs(std::move(prefs));
    } else {
        // The store has logged why; say what that means for this session.
        engine::Log::Warning("preferences are kept in memory only for this session");
    }

    uint32_t seed = 0;
    if (options_.seed) {
        seed = *options_.seed;
    } else {
        const auto sinceEpoch = rt.Clock().Now().time_since_epoch();
        seed = static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    }
    rt.Rng().Seed(seed);
    engine::Log::Info("random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                      " repeats it)");

    engine::Resources& assets = rt.Assets();
    assets.SetRoot(paths_.sourceDir);
    assets.LoadPictureManifest(paths_.assetDir + "/pictures.json");
    assets.SetSoundFolder(paths_.soundDir);

    RegisterScenes(rt.Scenes());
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

int Application::Run() {
    SetUpRuntime();
    if (options_.headless) {
        if (options_.frames) return RunFrames(*options_.frames);
        return RunHeadless(options_.scriptPath.empty() ? paths_.demoScript : options_.scriptPath);
    }
    const int status = RunWindow();
    if (status >= 0) return status;
    engine::Log::Warning("no display could be opened: playing the headless demo " + paths_.demoScript +
                         " instead");
    return RunHeadless(paths_.demoScript);
}

int Application::RunFrames(int frames) {
    if (!LoadFirstScene(runtime_->Scenes())) return 1;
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
    if (!LoadFirstScene(runtime_->Scenes())) return 1;

    engine::headless::HeadlessScreenshot screenshot;
    RunnerSettings settings;
    settings.shotsDir = options_.shotsDir;
    settings.frameSeconds = kFixedFrame;
    ScriptRunner runner(*runtime_, settings,
                        [this, &screenshot](engine::Runtime& rt, const std::string& path) {
                            drawList_.Clear();
                            engine::SceneRenderer::BuildDrawList(rt, drawList_);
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

    if (auto device = engine::sdl::SdlAudioDevice::Open()) {
        runtime_->Audio().SetDevice(std::move(device));
    } else {
        engine::Log::Warning("no sound output: sounds are modelled silently");
    }
    if (!LoadFirstScene(runtime_->Scenes())) return 1;

    runtime_->SetDrawEveryFrame(true);
    runtime_->SetDrawHook([this, &window](engine::Runtime& rt) {
        drawList_.Clear();
        engine::SceneRenderer::BuildDrawList(rt, drawList_);
        window->Present(drawList_);
    });
    engine::sdl::PointerSample pointer;
    auto last = std::chrono::steady_clock::now();
    int status = 0;
    while (window->PollEvents(pointer)) {
        if (std::chrono::steady_clock::now() - last < kShortestFrame)
            std::this_thread::sleep_until(last + kShortestFrame);
        const auto now = std::chrono::steady_clock::now();
        const float delta = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        last = now;
        if (!SafeFrame(delta, pointer.pressed, pointer.position)) {
            status = 1;
            break;
        }
    }
    // The hook borrows the window, which goes first.
    runtime_->SetDrawHook(nullptr);
    return status;
}

}  // namespace app
