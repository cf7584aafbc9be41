#include "app/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/DeviceDescription.h"
#include "app/Language.h"
#include "app/Scenes.h"
#include "app/Session.h"
#include "app/automation/Dumps.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "app/game/Style.h"
#include "app/web/PageAccess.h"
#include "app/web/PageSounds.h"
#include "backends/web/WebAudioDevice.h"
#include "backends/web/WebBindings.h"
#include "backends/web/WebCanvasRenderer.h"
#include "backends/web/WebInput.h"
#include "backends/web/WebPrefs.h"
#include "core/Game.h"
#include "core/User.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Languages.h"
#include "engine/text/TextCatalogue.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/device/DeviceInfo.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a hidden tab or a stall must not jump the game ahead
// The packed files' root in the page's file system.
constexpr const char* kRoot = PAIRLINK_PAGE_ROOT;
// How long a script's shot waits at most for the browser to decode its pictures.
constexpr double kPictureWaitMs = 10000.0;
// How long the screen stays still before the frames slow down, and how often they come then: a still
// screen's clocks (delayed calls, waits, countdowns) are late by at most that, an endless animation keeps
// its own rate, and a touch brings every display frame back at once.
constexpr double kBusySeconds = 0.5;
constexpr double kRestingFrameMs = 250.0;
// Every frame the page shows costs the browser a whole composited frame (some milliseconds of a phone's
// core, however small the change): left alone, an endless animation is shown at every resting frame. A
// little under their spacing, so that a timer firing early by a few milliseconds does not skip one.
constexpr double kRestingEndlessInterval = 0.24;
// Where a script's dumps and screenshots are written before the page takes them.
constexpr const char* kOutputDir = "/out";

AppPaths PagePaths() {
    AppPaths paths;
    paths.sourceDir = kRoot;
    paths.assetDir = std::string(kRoot) + "/assets";
    paths.soundDir = std::string(kRoot) + "/sounds";
    paths.uiPictures = std::string(kRoot) + "/app/game/UiPictures.json";
    return paths;
}

// navigator.languages, most wanted first.
std::vector<std::string> BrowserLanguages() {
    std::vector<std::string> wanted;
    char* text = pl_browser_languages();
    if (text == nullptr) return wanted;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        wanted.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::free(text);
    return wanted;
}

bool WritesOutput(CommandKind kind) {
    return kind == CommandKind::Dump || kind == CommandKind::Prefs || kind == CommandKind::Shot;
}

}  // namespace

WebHost::WebHost(Options options) : options_(std::move(options)) {}

WebHost::~WebHost() = default;

void WebHost::Report(const char* state, int code, const std::string& message) {
    if (code != 0) engine::Log::Error(message);
    pl_page_status(state, code, message.c_str());
}

bool WebHost::Start() {
    // The browser's console shows warnings and errors; every line with the page's ?verbose.
    engine::Log::SetConsoleLevel(options_.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const AppPaths paths = PagePaths();
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Runtime& rt = *runtime_;
    if (auto prefs = engine::web::WebPrefs::Open()) {
        rt.SetPrefs(std::move(prefs));
    } else {
        engine::Log::Warning("preferences are kept in memory only for this session");
        rt.Prefs().ReportSaveFailure();
    }
    // A first start follows the system's wish for less motion; a choice the player made stays.
    User::AdoptSystemCalmMotion(rt.Prefs(), pl_prefers_reduced_motion() != 0);
    LogSeed(SeedSession(rt, options_.seed));
    if (std::string fault; !MakePageSounds(paths.assetDir + "/sounds.json", paths.soundDir, fault))
        engine::Log::Warning("the page's sounds cannot be made (" + fault + "): the game plays without them");
    SetUpResources(rt.Assets(), paths);
    StartLanguage(paths.assetDir + "/text", options_.language,
                  engine::FirstKnownLanguage(BrowserLanguages()));
    // The page's <html lang>, and the stand-ins of the spoken lines of each language the game plays in
    // (AudioManager speaks from Voice/<language>).
    SetLanguageListener([this, soundDir = paths.soundDir](const std::string& code) {
        pl_set_page_language(code.c_str());
        PrepareVoices(soundDir, code);
    });
    // The page keeps analytics events in memory: there is no file to append them to.
    InstallSessionServices(rt, options_, paths, "");
    if (auto device = engine::web::WebAudioDevice::Open(paths.soundDir))
        rt.Audio().SetDevice(std::move(device));
    // The phone's vibrator, while the player's setting allows it (the failure buzz included).
    sdk::device::SetVibrationOutput([](std::span<const int64_t> pattern) {
        if (!GGame::Game::User().VibratorEnable.Value()) return;
        std::array<int, 8> ms{};
        const size_t count = std::min(pattern.size(), ms.size());
        for (size_t i = 0; i < count; ++i) ms[i] = static_cast<int>(std::clamp<int64_t>(pattern[i], 0, 5000));
        pl_vibrate(ms.data(), static_cast<int>(count));
    });

    // The phone or computer the page runs on: its screen in device pixels; a CSS inch is 96 CSS pixels.
    float screen[3] = {0.f, 0.f, 0.f};
    pl_device_screen(screen);
    DescribeDevice({"Browser", static_cast<int>(screen[0]), static_cast<int>(screen[1]), screen[2]});

    renderer_ = std::make_unique<engine::web::WebCanvasRenderer>();
    // The bars beside the game on a screen of another shape carry on its sky, not black.
    pl_set_backdrop(game::kSkyTop.r, game::kSkyTop.g, game::kSkyTop.b, game::kPeachBottom.r,
                    game::kPeachBottom.g, game::kPeachBottom.b);
    input_ = std::make_unique<engine::web::WebInput>();
    access_ = std::make_unique<PageAccess>();

    scripted_ = !options_.scriptPath.empty();
    if (scripted_) {
        // A script's screenshots show every picture at its size: its pictures stay decoded. Like a
        // player's screens, it fetches only the pictures it draws (a picture decoded, even one let go,
        // costs the browser work on every frame until its memory is collected).
        engine::web::WebCanvasRenderer::KeepDecodedPictures(true);
        std::string error;
        if (!LoadScript(options_.scriptPath, script_, error)) {
            Report("error", kUsageExit, error);
            return false;
        }
        RunnerSettings settings;
        settings.shotsDir = kOutputDir;
        settings.outputDir = kOutputDir;
        settings.frameSeconds = kFixedFrame;
        runner_ =
            std::make_unique<ScriptRunner>(rt, settings, [this](engine::Runtime&, const std::string& path) {
                Draw();
                return pl_page_output(path.c_str(), 1) != 0;
            });
    }
    if (!LoadFirstScene(rt.Scenes())) {
        Report("error", 1, "the first scene cannot be loaded");
        return false;
    }
    rt.SetDrawHook([this](engine::Runtime&) { DrawChanges(); });
    rt.SetDrawEveryFrame(!scripted_);
    lastTick_ = emscripten_get_now();
    Report(scripted_ ? "script" : "playing", 0, "");
    return true;
}

void WebHost::Draw() {
    renderer_->FitToPage();
    drawList_.Clear();
    engine::SceneRenderer::BuildDrawList(*runtime_, drawList_);
    renderer_->Draw(drawList_);
    // Drawn past the tracker: the next planned frame starts over from a whole one.
    redraw_.Invalidate();
}

void WebHost::DrawChanges() {
    renderer_->FitToPage();
    if (engine::web::WebCanvasRenderer::TakeStale()) redraw_.Invalidate();
    drawList_.Clear();
    engine::SceneRenderer::BuildDrawList(*runtime_, drawList_);
    const double now = emscripten_get_now() / 1000.0;
    const engine::RedrawPlan plan = redraw_.Plan(drawList_, now, renderer_->GetLetterbox().scale);
    lastPlan_ = plan;
    if (!plan.draw) return;
    if (plan.whole) {
        renderer_->Draw(drawList_);
    } else {
        renderer_->DrawRegion(drawList_, plan.region);
    }
    redraw_.Shown(now);
}

bool WebHost::SafeFrame(float delta, bool pressed, engine::Vec2 position) {
    try {
        runtime_->Frame(delta, pressed, position);
        return true;
    } catch (const std::exception& e) {
        Report("error", 1, std::string("frame ended by an unexpected fault: ") + e.what());
    } catch (...) {
        Report("error", 1, "frame ended by an unexpected fault");
    }
    return false;
}

void WebHost::Tick() {
    if (stopped_) return;
    const double now = emscripten_get_now();
    const float delta = std::min(static_cast<float>((now - lastTick_) / 1000.0), kLongestFrame);
    lastTick_ = now;
    if (const auto paused = input_->TakePauseChange()) NotifyApplicationPause(*paused);
    // The browser's back button and Esc are the game's back action, as Esc is on the desktop.
    if (input_->TakeBackActions() > 0) runtime_->Input().PressKey(engine::Key::Back);
    const engine::KeySet focusKeys = input_->TakeFocusKeys();
    for (int k = 0; k < engine::kKeyCount; ++k)
        if (focusKeys.Has(static_cast<engine::Key>(k)))
            runtime_->Input().PressKey(static_cast<engine::Key>(k));
    if (scripted_) {
        if (WaitingForPictures(now)) return;
        RunNextCommand();
        if (!stopped_) access_->Frame(true, now / 1000.0, renderer_->GetLetterbox());
        return;
    }
    renderer_->FitToPage();
    const engine::web::PointerSample pointer = input_->Pointer(renderer_->GetLetterbox());
    if (pointer.cancelled) runtime_->Input().CancelPress();
    if (!SafeFrame(delta, pointer.pressed, pointer.position)) stopped_ = true;
    if (!stopped_ && runtime_->QuitRequested()) Leave();
    if (stopped_) return;
    access_->Frame(lastPlan_.draw, now / 1000.0, renderer_->GetLetterbox());
    if (pl_take_dump_request() != 0) DumpLive();
    RestIfQuiet(now / 1000.0, pointer.pressed);
}

void WebHost::PrepareVoices(const std::string& soundDir, const std::string& language) {
    if (std::find(voiceLanguages_.begin(), voiceLanguages_.end(), language) != voiceLanguages_.end()) return;
    voiceLanguages_.push_back(language);
    if (std::string fault; !MakePageVoiceStandIns(engine::Texts(), soundDir + "/Voice/" + language, fault))
        engine::Log::Warning("the page's " + language + " spoken lines cannot be set up (" + fault +
                             "): they stay silent");
}

void WebHost::DumpLive() {
    const std::string path = std::string(kOutputDir) + "/live.json";
    std::error_code ignored;
    std::filesystem::create_directories(kOutputDir, ignored);
    if (std::string error; !WriteSceneDump(*runtime_, path, error) || pl_page_output(path.c_str(), 0) == 0)
        engine::Log::Warning("the page's scene dump cannot be made: " + error);
}

bool WebHost::WaitingForPictures(double now) {
    const bool shotNext =
        nextCommand_ < script_.commands.size() && script_.commands[nextCommand_].kind == CommandKind::Shot;
    if (!shotNext) {
        pictureWaitFrom_ = -1.0;
        return false;
    }
    if (pictureWaitFrom_ < 0.0) {
        // The frame the shot will show, drawn once beforehand, asks for its pictures.
        pictureWaitFrom_ = now;
        Draw();
    }
    if (engine::web::WebCanvasRenderer::PicturesDecoding() == 0 || now - pictureWaitFrom_ >= kPictureWaitMs) {
        pictureWaitFrom_ = -1.0;
        return false;
    }
    return true;
}

void WebHost::RestIfQuiet(double now, bool pressed) {
    if (pressed || (lastPlan_.draw && !lastPlan_.endlessOnly)) lastBusy_ = now;
    if (now - lastBusy_ < kBusySeconds) {
        redraw_.SetEndlessInterval(engine::RedrawTracker::kEndlessInterval);
        pl_rest(0.0);
        return;
    }
    redraw_.SetEndlessInterval(kRestingEndlessInterval);
    pl_rest(kRestingFrameMs);
}

void WebHost::Leave() {
    // A page cannot close itself: the game ends here and the page offers to start it again.
    stopped_ = true;
    emscripten_cancel_main_loop();
    sdk::device::SetVibrationOutput({});
    const bool saved = !runtime_->Prefs().SaveFailed();
    runner_.reset();
    access_.reset();
    runtime_.reset();
    sdk::analytics::Install(nullptr);
    sdk::remoteconfig::Install(nullptr);
    // The page's goodbye, in the language of the game.
    pl_page_left(saved ? 1 : 0, engine::Tr("goodbye.title").c_str(),
                 engine::Tr(saved ? "goodbye.saved" : "goodbye.not_saved").c_str(),
                 engine::Tr("goodbye.again").c_str());
}

void WebHost::RunNextCommand() {
    if (nextCommand_ >= script_.commands.size()) {
        // The script is done; the player goes on from where it left the game.
        scripted_ = false;
        engine::web::WebCanvasRenderer::KeepDecodedPictures(false);
        runtime_->SetDrawEveryFrame(true);
        Report("done", 0, "");
        return;
    }
    const ScriptCommand& command = script_.commands[nextCommand_++];
    Script one{script_.file, {command}};
    RunOutcome outcome;
    try {
        outcome = runner_->Run(one);
    } catch (const std::exception& e) {
        outcome.exitCode = 1;
        outcome.error = std::string("session ended by an unexpected fault: ") + e.what();
    }
    if (outcome.exitCode == 0 && WritesOutput(command.kind) && command.kind != CommandKind::Shot) {
        const std::string path = ResolveOutputPath(kOutputDir, command.file);
        if (pl_page_output(path.c_str(), 0) == 0) {
            outcome.exitCode = 1;
            outcome.error = "script " + script_.file + ":" + std::to_string(command.line) + ": cannot hand " +
                            path + " to the page";
        }
    }
    if (outcome.exitCode != 0) {
        stopped_ = true;
        Report("error", outcome.exitCode, outcome.error);
        return;
    }
    if (runtime_->QuitRequested()) {
        // The script played the hall's Quit: the page is left as the player would leave it.
        Report("done", 0, "");
        Leave();
        return;
    }
    Draw();
    if (outcome.quit) nextCommand_ = script_.commands.size();
}

}  // namespace app
