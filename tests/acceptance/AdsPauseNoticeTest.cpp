// The application pause notice: the window reports going to the background and coming back, and the notice
// reaches the ad scheduler and the analytics catalogue of a running "Main".
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "app/Application.h"
#include "app/Scenes.h"
#include "app/ads/AdServices.h"
#include "backends/sdl/SdlWindow.h"
#include "core/Game.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "sdk/admediation/AdMediation.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "support/Frames.h"

namespace acceptance {
namespace {

using engine::testing::RunFrames;
using engine::testing::RunSeconds;

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

// SDL's dummy video driver gives a real window without a display; the variable is put back afterwards,
// since the other tests start the program with this environment.
class WindowPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) saved_ = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::sdl::SdlWindowOptions options;
        options.vsync = false;
        window = engine::sdl::SdlWindow::Create(options);
        if (!window) GTEST_SKIP() << "no dummy video driver";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        window.reset();
        if (saved_) {
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    std::optional<bool> Poll() {
        engine::sdl::PointerSample sample;
        EXPECT_TRUE(window->PollEvents(sample));
        return sample.paused;
    }
    std::unique_ptr<engine::sdl::SdlWindow> window;

private:
    std::optional<std::string> saved_;
};

TEST_F(WindowPauseTest, FocusAndMinimiseGiveOneNoticePerChange) {
    EXPECT_EQ(Poll(), std::nullopt) << "nothing happened";
    // Minimising also takes the focus away: one notice.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(Poll(), std::optional<bool>(true));
    EXPECT_EQ(Poll(), std::nullopt) << "a notice is given once";
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Poll(), std::optional<bool>(false));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Poll(), std::optional<bool>(true)) << "losing the focus alone is enough";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Poll(), std::optional<bool>(false));
    // Away and back between two frames: nothing to tell.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Poll(), std::nullopt);
}

TEST(PauseNotice, ReachesTheAdSchedulerAndTheAnalyticsCatalogueOfARunningGame) {
    engine::Log::SetConsole(false);
    app::NotifyApplicationPause(true);  // before any game: nobody to tell, nothing breaks
    {
        GGame::Game::ForgetServices();
        engine::Runtime runtime;
        const app::AppPaths paths = app::DefaultPaths();
        app::SetUpResources(runtime.Assets(), paths);
        app::AdServicesOptions ads;
        ads.drawAdverts = false;
        app::InstallAdServices(ads);
        app::GameFiles files;
        files.levelTable = paths.assetDir + "/levels.json";
        files.adSettings = paths.assetDir + "/settings/ThirdPartAsset.json";
        app::RegisterScenes(runtime.Scenes(), files);
        runtime.Scenes().LoadScene(app::kMainScene);
        RunFrames(runtime, 60);
        ASSERT_NE(Ads::Instance, nullptr);
        ASSERT_NE(GAWrapper::Instance, nullptr);
        // The catalogue pauses the reward timer it is running, and says so when there is none.
        GAWrapper::Instance->currentRewardedVideoPlacement = "probe";

        {
            engine::ScopedLogCapture log;
            app::NotifyApplicationPause(true);
            EXPECT_FALSE(log.Contains("OnApplicationPause"))
                << "within 5 s of start-up the scheduler ignores it";
            EXPECT_TRUE(log.Contains("timer probe is not running")) << log.Text();
        }
        RunSeconds(runtime, 6.f);
        {
            engine::ScopedLogCapture log;
            app::NotifyApplicationPause(true);
            app::NotifyApplicationPause(false);
            EXPECT_TRUE(log.Contains("OnApplicationPause: true")) << log.Text();
            EXPECT_TRUE(log.Contains("OnApplicationPause: false"));
            EXPECT_TRUE(log.Contains("timer probe is not paused")) << "the catalogue hears of the return too";
        }
    }
    GGame::Game::ForgetServices();
    sdk::admediation::Install(nullptr);
    sdk::remoteconfig::Install(nullptr);
    sdk::analytics::Install(nullptr);
    engine::Log::SetConsole(true);
}

}  // namespace
}  // namespace acceptance
