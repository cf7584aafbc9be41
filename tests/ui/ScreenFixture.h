/*
 * Builds a complete game scene in memory, so that a test can solve levels, finish adverts and read
 * the effects without a device. The constructor installs the services and fills the animation
 * controllers; Build then creates the scene and the flow and must come before Frames, PlayLevel or
 * any use of the scene pointers. A test drives the game by frames, by the manual clock and by
 * Finish on a scripted ad unit. It reads the outcome from Events, the profile or the widgets. The
 * raw pointers here only borrow their objects, and the scene ones are null before Build.
 */
#pragma once
// A small main scene for the screen tests: the analytics catalogue (read back from an in-memory
// service), the sound player, an ad scheduler with a scripted network, the screen manager with its roots
// and templates, the game screen, and the game flow with a grade ladder and a table of empty entries.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdProvider.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "core/GameFlowBuilder.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/GameConfig.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "support/Frames.h"
#include "ui/FailScreen.h"
#include "ui/GameScreen.h"
#include "ui/GradeMan.h"
#include "ui/PausedScreen.h"
#include "ui/SuccScreen.h"
#include "ui/UIManager.h"
#include "ui/VideoButton.h"

namespace screens_test {

using engine::testing::RunFrames;
using engine::testing::RunSeconds;

// A unit of the scripted network: ready when told, and it keeps the task it is asked to show so that
// the test decides the outcome.
class ScriptedUnit : public AdUnit {
public:
    // Show does not look at this flag, so a task handed over while it is false is still kept and
    // can be finished.
    bool ready = false;
    int shows = 0;
    bool IsReady() override { return ready; }
    void Show(AdTask* task) override {
        ++shows;
        // Task comes from the base class. A second Show before Finish replaces the first task,
        // which then gets no outcome from this unit.
        Task = task;
    }
    // Fixes the outcome of the task being shown; false when none is.
    bool Finish(bool shown, bool rewarded) {
        if (Task == nullptr) return false;
        AdTask* task = Task;
        // Cleared before the callback, because OnFinished may lead to another Show on this unit;
        // clearing it afterwards would wipe out the new task.
        Task = nullptr;
        task->OnFinished(shown ? Advertiser::TopOn : Advertiser::None, shown, rewarded);
        return true;
    }
};

// Shortcuts to the units that the provider owns. They are null until ScriptedProvider::Init has
// run, so a test needs at least the frames in which the ad scheduler starts its provider.
struct ScriptedNetwork {
    ScriptedUnit* interstitial = nullptr;
    ScriptedUnit* revive = nullptr;
    ScriptedUnit* skip = nullptr;
};

class ScriptedProvider : public AdProvider {
public:
    // The network is held by reference and written to in Init, so it has to outlive the provider.
    explicit ScriptedProvider(ScriptedNetwork& network) : network_(network) {}
    ::Advertiser Advertiser() const override { return Advertiser::TopOn; }
    // A coroutine without any wait in it, so the units and IsInited are all set in one go. Running
    // it again would append further units and point the network at the new ones.
    engine::Routine Init(AdSdkParam) override {
        network_.interstitial = AddUnit(AdPlacement::Interstitial);
        network_.revive = AddUnit(AdPlacement::Revive);
        network_.skip = AddUnit(AdPlacement::Skip);
        IsInited = true;
        co_return;
    }

private:
    ScriptedUnit* AddUnit(AdPlacement placement) {
        auto unit = std::make_unique<ScriptedUnit>();
        // Taken before the move, after which the unique_ptr is empty. The address stays good while
        // Units holds the unit, even if the list grows, because only the owning pointers move.
        ScriptedUnit* raw = unit.get();
        raw->Init(std::string(ToString(placement)), this);
        Units[placement].push_back(std::move(unit));
        return raw;
    }
    ScriptedNetwork& network_;
};

// One analytics event in short form: "design homepage:shop", "complete click_next/people/5".
inline std::string Describe(const engine::Json& event) {
    // A missing text field falls back to an empty string, so an incomplete event still gives a
    // readable line. The names of a progression have no such fallback and must be present.
    const std::string kind = event.value("kind", "");
    if (kind == "design") return "design " + event.value("event", "");
    if (kind == "resource") return "resource " + event.value("currency", "");
    if (kind != "progression") return kind;
    std::string text = event.value("status", "") + " ";
    // A flag is needed because text already holds the status and a space, so its being empty
    // cannot tell whether a slash is due.
    bool first = true;
    for (const auto& name : event["names"]) {
        if (!first) text += "/";
        text += name.get<std::string>();
        first = false;
    }
    return text;
}

// Build is not called from the constructor, so a derived fixture can choose the number of level
// tables or adjust the services first.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        engine::Log::SetConsole(false);
        // Game is reached through static calls and so outlasts a single test; what it remembers of
        // an earlier scene has to go before this test makes its own.
        GGame::Game::ForgetServices();
        auto service = std::make_unique<sdk::analytics::LocalAnalytics>();
        // Ownership moves to Install on the next line; this borrowed pointer is how Events reads
        // the recorded events back.
        analytics = service.get();
        sdk::analytics::Install(std::move(service));
        auto manual =
            std::make_unique<engine::ManualClock>(engine::WallClock::TimePoint{} + std::chrono::hours(24));
        // The runtime owns the clock after SetClock. Starting at a fixed 24 hours past the default
        // time point gives every run the same wall time.
        clock = manual.get();
        rt.SetClock(std::move(manual));
        // The second event sits at 5 seconds, exactly the length given to countdownClip below, so
        // the two numbers have to change together.
        countdownClip.Event(1.f, "ShowNoThank").Event(5.f, "OnCountDownFinish");
        countdownController.AddState("Countdown", &countdownClip);
        resetController.AddState("Idle", nullptr).AddState("Click", &clickClip);
    }
    ~ScreenTest() override {
        // The destructor body runs before the members are destroyed, so the scene objects in rt
        // are torn down with no analytics service installed.
        sdk::analytics::Install(nullptr);
        engine::Log::SetConsole(true);
    }

    // Builds the scene; `tables` entries in the level table; the flow starts at the first frame.
    void Build(int tables = 30) {
        // SceneObject::Create takes no runtime argument; this scope, alive until Build returns, is
        // what ties the new objects to rt.
        engine::BuildScope scope(rt);
        engine::SceneObject& services = engine::SceneObject::Create("Services");
        engine::SceneObject::Create("GA", &services).AddComponent<GAWrapper>();
        engine::SceneObject::Create("Audio", &services).AddComponent<AudioManager>();
        ads = &engine::SceneObject::Create("Ads", &services).AddComponent<Ads>();
        // Only a factory is registered here, so network stays empty until Ads calls it and runs
        // Init. The lambda captures the fixture, which must still exist at that point.
        ads->ProviderKinds.push_back([this] { return std::make_unique<ScriptedProvider>(network); });

        canvas = &engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject& gameObject = engine::SceneObject::Create("GameScreen", canvas);
        gameScreen = &gameObject.AddComponent<GameScreen>();
        gameScreen->LevelText =
            &engine::SceneObject::Create("Level", &gameObject).AddComponent<engine::Text>();
        resetAnimator = &engine::SceneObject::Create("Reset", &gameObject).AddComponent<engine::Animator>();
        resetAnimator->SetController(&resetController);
        gameScreen->BtnResset = resetAnimator;
        popup = &engine::SceneObject::Create("Popup", canvas);
        // A stretched child such as the pause overlay fills only its parent, so the two layers
        // must span the canvas themselves for the overlay to cover it.
        popup->Transform().Stretch();
        top = &engine::SceneObject::Create("Top", canvas);
        top->Transform().Stretch();

        ui = &engine::SceneObject::Create("UIManager", canvas).AddComponent<UIManager>();
        // The references are filled in after AddComponent but before any frame runs. Code that
        // needs them while the component is being added would find them unset.
        ui->GameScreen = gameScreen;
        ui->Popup = popup;
        ui->Top = top;
        ui->SuccScreenPrefab = SuccTemplate();
        ui->FailureScreenPrefab = FailTemplate();
        ui->PausedScreenPrefab = PausedTemplate();
        // The last two templates carry a name and no components, so a test can tell that such a
        // screen was opened but not what it shows.
        ui->SettingScreenPrefab = Marker("SettingScreen");
        ui->ShopScreenPrefab = Marker("ShopScreen");

        GameFlowParts parts;
        // Creates default entries only. The count must not be negative, since the cast to size_t
        // would turn it into a huge number.
        parts.levels.resize(static_cast<size_t>(tables));
        // The order is that of the ladder, so an icon's index equals its grade's index: grade 0
        // shows icons[0] and a rise from it shows icons[1].
        parts.gradeIcons = {&icons[0], &icons[1], &icons[2], &icons[3], &icons[4]};
        flow = &BuildGameFlow(std::move(parts));
        config = flow->GameConfig;
        grades = flow->GradeMan;
    }

    // The success screen with every widget it fills.
    engine::Template SuccTemplate() {
        // Runs when the template is used, not here, and makes a new tree on each run. It borrows
        // the face sprites through this, so the fixture must outlive the template.
        return [this](engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = engine::SceneObject::Create("SuccScreen", parent);
            SuccScreen& screen = root.AddComponent<SuccScreen>();
            screen.BtnNext = &engine::SceneObject::Create("Next", &root);
            screen.Emoji = &engine::SceneObject::Create("Emoji", &root).AddComponent<engine::Image>();
            screen.EmojiSprites = {&faces[0], &faces[1]};
            screen.icon = &engine::SceneObject::Create("Icon", &root).AddComponent<engine::Image>();
            screen.Name = &engine::SceneObject::Create("Name", &root).AddComponent<engine::Text>();
            screen.CoinSum = &engine::SceneObject::Create("Coins", &root).AddComponent<engine::Text>();
            screen.PassReward = &engine::SceneObject::Create("Reward", &root).AddComponent<engine::Text>();
            screen.jindu = &engine::SceneObject::Create("Bar", &root).AddComponent<engine::Image>();
            screen.jindu->type = engine::ImageType::Filled;
            screen.text = &engine::SceneObject::Create("Percent", &root).AddComponent<engine::Text>();
            screen.Part = &engine::SceneObject::Create("Part", &root);
            // Hidden at first, so that finding it active later proves that the screen switched it
            // on for a rise in grade.
            screen.Part->SetActive(false);
            return root;
        };
    }

    // The fail screen: a countdown animator on a child (its events call the screen by name) and a
    // revive video button for the Revive placement.
    engine::Template FailTemplate(bool withEmoji = true) {
        // With withEmoji false, Emoji and EmojiSprites stay as the component made them, for a
        // screen that has to manage without a face.
        return [this, withEmoji](engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = engine::SceneObject::Create("FailScreen", parent);
            FailScreen& screen = root.AddComponent<FailScreen>();
            if (withEmoji) {
                screen.Emoji = &engine::SceneObject::Create("Emoji", &root).AddComponent<engine::Image>();
                screen.EmojiSprites = {&faces[0], &faces[1]};
            }
            screen.BtnNoThank = &engine::SceneObject::Create("NoThanks", &root);
            // Hidden at first so that a test can see when it appears; the countdown clip carries
            // its ShowNoThank event at one second.
            screen.BtnNoThank->SetActive(false);
            engine::SceneObject& countdown = engine::SceneObject::Create("Countdown", &root);
            screen.CountdownAnim = &countdown.AddComponent<engine::Animator>();
            screen.CountdownAnim->SetController(&countdownController);
            engine::SceneObject& revive = engine::SceneObject::Create("Revive", &root);
            VideoButton& video = revive.AddComponent<VideoButton>();
            // Ties the button to the unit that the provider registers under the same placement,
            // which a test drives as network.revive.
            video.Placement = AdPlacement::Revive;
            video.Button = &revive.AddComponent<engine::Button>();
            video.Shine = &engine::SceneObject::Create("Shine", &revive);
            video.Loading = &engine::SceneObject::Create("Loading", &revive);
            screen.VideoButton = &video;
            return root;
        };
    }

    // The pause overlay, covering the screen so that a tap anywhere reaches it.
    static engine::Template PausedTemplate() {
        return [](engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = engine::SceneObject::Create("PausedScreen", parent);
            root.Transform().Stretch();
            // The canvas's raycaster looks for graphics, so without this image the stretched root
            // would have nothing for a tap to hit.
            root.AddComponent<engine::Image>();
            root.AddComponent<PausedScreen>();
            return root;
        };
    }

    // A template of an empty screen with this name.
    static engine::Template Marker(std::string name) {
        // The name is captured by value, so the template stays usable after this call has
        // returned.
        return [name](engine::SceneObject* parent) -> engine::SceneObject& {
            return engine::SceneObject::Create(name, parent);
        };
    }

    void Frames(int count = 1) { RunFrames(rt, count); }
    void Seconds(float seconds) { RunSeconds(rt, seconds); }

    User& Profile() { return GGame::Game::User(); }
    // Puts the player and the flow on this level, in play.
    void PlayLevel(int level) {
        // Set before Restart so that the flow starts on this level and not on the previous one;
        // the frame afterwards lets it get into play.
        Profile().SetLevelNum(level);
        flow->Restart();
        Frames();
    }
    // Moves the wall clock past the interstitial interval.
    void AllowInterstitials() { clock->Advance(std::chrono::seconds(16)); }

    // Keeps the recorded order, so back() is the latest event. Call ClearEvents on the service
    // first to look only at what one action reports.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const engine::Json& e : analytics->Events()) out.push_back(Describe(e));
        return out;
    }
    // Counts whole matches with the short form: "complete click_next" does not count "complete
    // click_next/people/5".
    int CountEvents(const std::string& what) const {
        int n = 0;
        for (const std::string& e : Events()) n += e == what ? 1 : 0;
        return n;
    }

    engine::ManualClock* clock = nullptr;
    sdk::analytics::LocalAnalytics* analytics = nullptr;
    // Any new clip, sprite or controller that scene objects point to belongs above rt as well:
    // members are destroyed in reverse order, and one declared below would die first.
    ScriptedNetwork network;
    engine::AnimationClip clickClip{"Click", 0.1f};
    engine::AnimationClip countdownClip{"Countdown", 5.f};
    engine::AnimatorController countdownController;
    engine::Sprite faces[2] = {{"smile"}, {"frown"}};
    engine::AnimatorController resetController;
    engine::Sprite icons[5] = {{"baby"}, {"newbie"}, {"thinker"}, {"student"}, {"master"}};
    // After everything its objects borrow, so that it goes first.
    engine::Runtime rt;

    Ads* ads = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* popup = nullptr;
    engine::SceneObject* top = nullptr;
    UIManager* ui = nullptr;
    GameScreen* gameScreen = nullptr;
    engine::Animator* resetAnimator = nullptr;
    GameConfig* config = nullptr;
    GradeMan* grades = nullptr;
    GamePlay* flow = nullptr;
};

}  // namespace screens_test
