/*
 * Pins down what the analytics wrapper sends and reads, using a local service that records events
 * and a wall clock set by hand. Operations go from GAWrapper to the installed service, and the
 * tests compare the recorded JSON exactly. Remote settings take the other way, from the service
 * through the wrapper's readers, with preferences as the store for times when the service is not
 * ready. GAWrapper keeps a single static instance, so a test unloads one wrapper before it makes
 * the next. The service must be installed before the wrapper is made.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/GAWrapper.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "sdk/analytics/LocalAnalytics.h"

namespace {

using engine::Json;

class GAWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A whole number of hours leaves the millisecond part at zero, so the group drawn at start
        // is the same on each run until a test picks another millisecond.
        auto manual =
            std::make_unique<engine::ManualClock>(engine::WallClock::TimePoint{std::chrono::hours(500)});
        clock = manual.get();
        rt.SetClock(std::move(manual));
        Fresh();
    }
    // A new analytics service, as at the start of a run; null settings: never ready.
    sdk::analytics::LocalAnalytics& Fresh(const Json& remote = nullptr) {
        // Settings are given to the service before it is installed, so a wrapper made afterwards
        // finds them ready at its start. Each call replaces the service, and with it the recorded
        // events; copy any event you need before calling again.
        auto service = std::make_unique<sdk::analytics::LocalAnalytics>();
        if (!remote.is_null()) service->SetRemoteSettings(remote, "test");
        analytics = service.get();
        sdk::analytics::Install(std::move(service));
        return *analytics;
    }
    // The wrapper has done its start by the time AddComponent returns, so callers can check its
    // state without running a frame.
    GAWrapper& MakeCatalogue() {
        engine::SceneObject& object = engine::SceneObject::Create("GAWrapper");
        return object.AddComponent<GAWrapper>();
    }
    // Destroy only marks the object; the frame carries it out and clears the static instance.
    // Without that frame the next wrapper would meet the old one and destroy itself.
    void Unload(GAWrapper& ga) {
        engine::Destroy(&ga.Object());
        rt.Frame(1.f / 60);
    }
    // A wall-clock millisecond whose seed draws the given group.
    static int MillisecondForGroup(int group) {
        // Tries each millisecond from 0 to 999 as the seed until the first draw falls in the
        // wanted half: below 0.5 is group 0, the rest group 1. Returns -1 if none does. This must
        // follow the same seed and threshold as the wrapper's own draw, otherwise the tests that
        // choose a group choose the wrong one.
        for (int ms = 0; ms < 1000; ++ms) {
            engine::RandomGenerator rng;
            rng.Seed(static_cast<uint32_t>(ms));
            if ((rng.Value() < 0.5f ? 0 : 1) == group) return ms;
        }
        return -1;
    }
    // Counts from the fixed 500 hours and not from the present time, so repeated calls don't add
    // up: 20 and then 30 leaves the clock at 30 ms.
    void SetMillisecond(int ms) {
        clock->Set(engine::WallClock::TimePoint{std::chrono::hours(500) + std::chrono::milliseconds(ms)});
    }

    engine::Runtime rt;
    // Owned by the runtime, which received it in SetUp.
    engine::ManualClock* clock = nullptr;
    // Points at the service installed last; Fresh moves it on.
    sdk::analytics::LocalAnalytics* analytics = nullptr;
};

// Event names are keys in the analytics service, so they are compared letter by letter, spelling
// and spaces included. A renamed event would be counted as a new one and break the series
// collected so far.
TEST_F(GAWrapperTest, EveryOperationSendsItsOneEventWithExactNamesAndArgumentOrder) {
    GAWrapper& ga = MakeCatalogue();
    // Starting the wrapper sends an event of its own, which must not be counted for the first
    // case.
    analytics->ClearEvents();
    // Pairs one call with the whole event it must send. The order matters where the arguments are
    // turned round on the way: PE_ResetClickCount(5, 0) has to give the names continuePage2, 0, 5,
    // with the second argument ahead of the first.
    struct Case {
        std::function<void()> call;
        Json event;
    };
    // The pairs in braces make a JSON object. Since whole objects are compared, an extra field in
    // the sent event fails the case just as a missing one does.
    auto design = [](const char* name) { return Json{{"kind", "design"}, {"event", name}}; };
    auto progression = [](const char* status, std::vector<std::string> names) {
        return Json{{"kind", "progression"}, {"status", status}, {"names", names}};
    };
    // The score is a field of its own and not a fourth name. An operation that put the number
    // among the names, or left it out, would not match.
    auto scored = [&](const char* status, std::vector<std::string> names, int score) {
        Json event = progression(status, std::move(names));
        event["score"] = score;
        return event;
    };
    // Takes its arguments in the order flow, currency, amount, item type, item id. Currency, type
    // and id are all strings, so the compiler can't catch a mix-up between them when a row is
    // added.
    auto resource = [](const char* flow, const char* currency, float amount, const char* type,
                       const char* id) {
        return Json{{"kind", "resource"}, {"flow", flow},     {"currency", currency},
                    {"amount", amount},   {"itemType", type}, {"itemId", id}};
    };
    // Every event operation of the catalogue, both choices of each flag; arguments differ from one
    // another so that a swapped pair shows.
    const Case cases[] = {
        {[&] { ga.Ad_Interstitial_Trigger(); }, design("Ad:inter_click")},
        {[&] { ga.Ad_Interstitial_Show_Succ(); }, design("Ad:inter_show")},
        {[] { GAWrapper::Ad_Banner_Req_Times(); }, design("banner:request")},
        {[] { GAWrapper::Ad_Banner_Loaded_Times("x"); }, design("banner:filling:x")},
        {[] { GAWrapper::Ad_Banner_Show_Times("x"); }, design("banner:show:x")},
        {[] { GAWrapper::Ad_Banner_Click_Times("x"); }, design("banner:click:x")},
        {[] { GAWrapper::Ad_Inter_Req_Times(); }, design("inter:request")},
        {[] { GAWrapper::Ad_Inter_Loaded_Times("x"); }, design("inter:filling:x")},
        {[] { GAWrapper::Ad_Inter_Show_Times("x"); }, design("inter:show:x")},
        {[] { GAWrapper::Ad_Inter_Show_Times("x", 4); }, design("inter:show:4:x")},
        {[] { GAWrapper::Ad_Inter_Click_Times("x"); }, design("inter:click:x")},
        {[] { GAWrapper::Ad_Reward_Req_Times(); }, design("reward:request")},
        {[] { GAWrapper::Ad_Reward_Loaded_Times("x"); }, design("reward:filling:x")},
        {[] { GAWrapper::Ad_Reward_Show_Times("x"); }, design("reward:show:x")},
        {[] { GAWrapper::Ad_Reward_Click_Times("x"); }, design("reward:click:x")},
        {[&] { ga.DE_Attribution_Connect(); }, design("attribution:connect")},
        {[&] { ga.DE_Attribution_Connect_Old(); }, design("attribution:connect_old")},
        {[&] { ga.DE_Attribution_On_MainPage(); }, design("attribution:mainpage")},
        {[&] { ga.DE_Attribution_Deeplink("d1"); }, design("attribution:deeplink:d1")},
        {[&] { ga.DE_Enter(); }, design("homepage:enter")},
        {[&] { ga.DE_Sound(); }, design("homepage:set:sound")},
        {[&] { ga.DE_Vibrate(); }, design("homepage:set:vibrate")},
        {[&] { ga.DE_Shop(); }, design("homepage:shop")},
        {[&] { ga.DE_ShopRandom(); }, design("homepage:shop:random")},
        {[&] { ga.DE_ShopSelect(3); }, design("homepage:shop:skin_3")},
        {[&] { ga.DE_PushEnter(); }, design("push:enter")},
        {[&] { ga.HomePageGamePageLevelRepeatDead(7, 2); }, design("homePage:gamePage:repeat:repeat_7:2")},
        {[&] { ga.OnUserEnterMainPageClickButtonDesignEvent(); }, design("homePage: enter")},

        {[&] { ga.OnProgressionStart(7); }, progression("start", {"game", "level", "7"})},
        {[&] { ga.OnProgressionComplete(7); }, progression("complete", {"game", "level", "7"})},
        {[&] { ga.OnProgressionFailScore(7); }, progression("fail", {"game", "level", "7"})},
        {[&] { ga.OnProgressionClickNextLevel(7); },
         progression("complete", {"resultPage", "next level", "7"})},
        {[&] { ga.PE_StartGameTimes(7); }, progression("start", {"game", "times", "7"})},
        {[&] { ga.PE_StartGamePeople(7); }, progression("start", {"game", "people", "7"})},
        {[&] { ga.PE_CompleteGamePeople(7); }, progression("complete", {"game", "people", "7"})},
        {[&] { ga.PE_FailGameTimes(7); }, progression("fail", {"game", "times", "7"})},
        {[&] { ga.PE_FailGamePeople(7); }, progression("fail", {"game", "people", "7"})},
        {[&] { ga.PE_ResetClickCount(5, 0); }, progression("complete", {"continuePage2", "0", "5"})},
        {[&] { ga.PE_ResetClick(7); }, progression("complete", {"continuePage", "replay", "7"})},
        {[&] { ga.PE_CompleteReplaypageTimes(7); }, progression("complete", {"replaypage", "times", "7"})},
        {[&] { ga.PE_ClickShop(7); }, progression("start", {"shop_click", "7"})},
        {[&] { ga.PE_ClickNextPeople(7); }, progression("complete", {"click_next", "people", "7"})},
        {[&] { ga.PE_SuccessPageInterstitialOnClickNext(7); },
         progression("complete", {"ReplayPage", "carry", "7"})},
        {[&] { ga.PE_ClickRetryTimes(7); }, progression("fail", {"click_retry", "times", "7"})},
        {[&] { ga.PE_ClickRetryPeople(7); }, progression("fail", {"click_retry", "people", "7"})},
        {[&] { ga.PE_VideoReviveClick(true, 12); }, progression("fail", {"Continue_get", "video", "12"})},
        {[&] { ga.PE_VideoReviveClick(false, 3); }, progression("fail", {"Continue_get", "no", "3"})},
        {[&] { ga.PE_VideoRevive(12); }, scored("fail", {"revival_get", "rewardVideo", "people"}, 12)},
        {[&] { ga.PE_FailPageInterstitialOnClickRestart(7); },
         progression("fail", {"ReplayPage2", "replay", "7"})},
        {[&] { ga.PE_GoldClick(7); }, scored("complete", {"mcoin_get", "rewardVideo", "people"}, 7)},
        {[&] { ga.PE_ShopGetCar(4); }, progression("start", {"shop_car", "car_4"})},
        {[&] { ga.PE_ShopGetControl(6); }, progression("start", {"shop_steer", "steer_6"})},
        {[&] { ga.PE_ShopGetColor(2, 5); }, progression("start", {"shop_color", "color_2_5"})},
        {[&] { ga.Guide1_Straight(); }, progression("complete", {"guide1_straight", "people"})},
        {[&] { ga.Guide2_Right(); }, progression("complete", {"guide2_right", "people"})},
        {[&] { ga.Guide3_Left(); }, progression("complete", {"guide3_left", "people"})},
        {[&] { ga.Guide4_Shift(); }, progression("complete", {"guide4_shift", "people"})},
        {[&] { ga.Guide5_Revers(); }, progression("complete", {"guide5_revers", "people"})},
        {[&] { ga.PE_HeartHitTimes(7); }, progression("complete", {"hitheart", "times", "7"})},
        {[&] { ga.PE_UndoClick(7); }, progression("complete", {"continuePage3", "Undo", "7"})},
        {[&] { ga.PE_ClickHintTimes(7); }, progression("start", {"click_hint", "times", "7"})},
        {[&] { ga.PE_SkinRewardClick(true, 7); }, progression("complete", {"Skin_get", "use", "7"})},
        {[&] { ga.PE_SkinRewardClick(false, 7); }, progression("complete", {"Skin_get", "no", "7"})},
        {[&] { ga.PE_SKinRewardGet(7); }, progression("complete", {"SkinGet_page", "7"})},
        {[&] { ga.PE_CoinReviveClick(true, 7); }, progression("fail", {"continuePage", "gold", "7"})},
        {[&] { ga.PE_CoinReviveClick(false, 7); }, progression("fail", {"continuePage", "no", "7"})},
        {[&] { ga.PE_DoubleCoinClick(true, 7); },
         progression("complete", {"resultPage", "rewardVideo", "7"})},
        {[&] { ga.PE_DoubleCoinClick(false, 7); }, progression("complete", {"resultPage", "no", "7"})},
        {[&] { ga.PE_TreasureClick(true, 7); }, progression("complete", {"treasurePage", "video", "7"})},
        {[&] { ga.PE_TreasureClick(false, 7); }, progression("complete", {"treasurePage", "no", "7"})},
        {[&] { ga.PE_DoubleCoinGet(7); }, progression("complete", {"rewardVideo_page", "7"})},
        {[&] { ga.PE_TreasureGet(7); }, progression("complete", {"treasureGet_page", "7"})},
        {[&] { ga.PE_CoinReive(7); }, progression("fail", {"continuePage", "life_get", "7"})},
        {[&] { ga.PE_SkipClick(7); }, scored("complete", {"skip_get", "rewardVideo", "people"}, 7)},
        {[&] { ga.PE_CarSkinClick(7); }, scored("complete", {"carskin_get", "rewardVideo", "people"}, 7)},
        {[&] { ga.PE_Skip(7); }, progression("complete", {"skip_get", "videoAd", "7"})},
        {[&] { ga.PE_ReviveTimeClick(true, 7); }, progression("fail", {"timePage", "timevideo", "7"})},
        {[&] { ga.PE_ReviveTimeClick(false, 7); }, progression("fail", {"timePage", "no", "7"})},
        {[&] { ga.PE_ReviveTime(7); }, progression("fail", {"timevideo_Page", "time_video", "7"})},
        {[&] { ga.PE_ChallengeFail(8, true); }, progression("fail", {"continuePage3", "time", "8"})},
        {[&] { ga.PE_ChallengeFail(8, false); }, progression("fail", {"continuePage3", "bomb", "8"})},

        {[&] { ga.RE_ShopGoldBuySteerWheel(3, 200); },
         resource("sink", "gold", 200.f, "steer_get", "steer_3")},
        {[&] { ga.RE_VideRevive(); }, resource("source", "life", 1.f, "Continue", "videoAd")},
        {[&] { ga.RE_ShopVideoGotSteerWheel(3); }, resource("sink", "videoAd", 1.f, "steer_get", "steer_3")},
        {[&] { ga.RE_ShopVideoGotCar(4); }, resource("sink", "videoAd", 1.f, "car_get", "car_4")},
        {[&] { ga.RE_ShopVideoGotColor(1, 4); }, resource("sink", "videoAd", 1.f, "color_get", "color_1_4")},
        {[&] { ga.RE_VideoSkin(); }, resource("source", "skin", 1.f, "Skin_get", "videoAd")},
        {[&] { ga.RE_TimeRevive(); }, resource("source", "time", 5.f, "continue", "videoAd")},
        {[&] { ga.RE_ShopBuySkin(9, 150); }, resource("sink", "gold", 150.f, "skin", "skin_9")},
        {[&] { ga.RE_VideoDoubleCoin(); }, resource("source", "chance", 1.f, "bonus_coins", "videoAd")},
        {[&] { ga.RE_VideoTwoKey(); }, resource("source", "key", 2.f, "key_get", "videoAd")},
        {[&] { ga.RE_ShopVideoSkin(); }, resource("source", "skin", 1.f, "skin_get", "ramdom_video")},
        {[&] { ga.RE_CoinRevive(); }, resource("source", "life", 1.f, "continue", "gold")},
        {[&] { ga.RE_VideoSkip(); }, resource("source", "skip", 1.f, "skip_get", "videoAd")},
    };
    // Clearing before each call ties the single recorded event to that call. A wrong number of
    // events ends the test, because the next check reads the first entry; a wrong event is
    // reported and the loop goes on.
    for (const Case& c : cases) {
        analytics->ClearEvents();
        c.call();
        ASSERT_EQ(analytics->Events().size(), 1u) << c.event.dump();
        EXPECT_EQ(analytics->Events()[0], c.event);
    }
    analytics->ClearEvents();
    // Business events send nothing, whether the last argument is given or left to its default.
    ga.NewBusinessEvent("USD", 99, "coins", "pack1", "visa", "r", "s");
    ga.NewBusinessEvent("USD", 99, "coins", "pack1", "visa", "r");
    EXPECT_TRUE(analytics->Events().empty());
}

// Follows one start from the drawn group to its traces. Group 1 makes B() true, is stored as 1
// under ABTest, and goes out as dimension 1 with the value level-b, which must be the last event
// of the start.
TEST_F(GAWrapperTest, StartingRunsTheServiceReportsTheGroupAndStaysSingle) {
    // Has to come before the wrapper is made, since the group is drawn from the clock during its
    // start.
    SetMillisecond(MillisecondForGroup(1));
    engine::ScopedLogCapture log;
    GAWrapper& ga = MakeCatalogue();
    EXPECT_EQ(GAWrapper::Instance, &ga);
    EXPECT_TRUE(GAWrapper::Inited);
    EXPECT_TRUE(analytics->IsStarted());
    EXPECT_TRUE(log.Contains("onCommandCenterUpdate"));
    EXPECT_TRUE(log.Contains("IsCommandCenterReady false"));
    ASSERT_NE(ga.ABTest, nullptr);
    EXPECT_TRUE(ga.ABTest->B());
    EXPECT_EQ(analytics->Events().back(), (Json{{"kind", "dimension"}, {"index", 1}, {"value", "level-b"}}));
    // The default of -1 is neither group, so a missing entry can't pass for a stored one.
    EXPECT_EQ(engine::Prefs::GetInt("ABTest", -1), 1);

    GAWrapper& second = MakeCatalogue();
    EXPECT_TRUE(second.Object().IsMarkedForDestruction());
    // Carries out the destruction of the duplicate. Its clean-up must leave the static instance
    // alone, or the first wrapper would be lost to every static caller.
    rt.Frame(1.f / 60);
    EXPECT_EQ(GAWrapper::Instance, &ga);

    // Settings arriving later reach the catalogue through the update notice.
    {
        // A capture of its own, because the outer one already holds the "false" line from the
        // start and would hide whether the notice now finds the settings ready.
        engine::ScopedLogCapture later;
        analytics->SetRemoteSettings({{"show_ad", "1"}}, "later");
        EXPECT_TRUE(later.Contains("onCommandCenterUpdate"));
        EXPECT_FALSE(later.Contains("IsCommandCenterReady false"));
    }
    Unload(ga);
    EXPECT_EQ(GAWrapper::Instance, nullptr);
    EXPECT_FALSE(GAWrapper::Inited);
}

// The group is drawn once per install and then read from the preferences. Each pass draws one
// group, restarts at a millisecond that would draw the other and expects the first to hold. For
// firstGroup 0, A() is true both times although the second millisecond belongs to group 1.
TEST_F(GAWrapperTest, ASecondStartKeepsTheStoredGroupAndItsDimension) {
    for (int firstGroup : {0, 1}) {
        // Makes the pass a new install; otherwise the second pass would find the group stored by
        // the first and draw nothing.
        engine::Prefs::DeleteAll();
        SetMillisecond(MillisecondForGroup(firstGroup));
        GAWrapper& first = MakeCatalogue();
        EXPECT_EQ(first.ABTest->A(), firstGroup == 0);
        // A copy, because Fresh below replaces the service that holds the event.
        const Json dimension = analytics->Events().back();
        Unload(first);

        Fresh();
        SetMillisecond(MillisecondForGroup(1 - firstGroup));  // this start would draw the other group
        GAWrapper& second = MakeCatalogue();
        EXPECT_EQ(second.ABTest->A(), firstGroup == 0);
        EXPECT_EQ(analytics->Events().back(), dimension);
        Unload(second);
        Fresh();
    }
}

// The order of the cases is part of the test, since the preferences carry over from one to the
// next. The case "0" stores 0 for k; "abc", "1.5", "2147483648" and the missing key then give no
// usable number, so the bool reader returns the stored false while the int reader returns its
// default of 15.
TEST_F(GAWrapperTest, RemoteReadersUseTheServiceOnlyOnceItIsReady) {
    struct Case {
        // As text, " -3 " shows the difference between the readers: the int reader accepts the
        // spaces and gives -3, while the string reader hands them back unchanged. 2147483648 is
        // one more than a 32-bit int can hold, so it counts as no number.
        Json remote;  // null: not ready
        int intValue;
        bool boolValue;
        std::string stringValue;
    };
    const Case cases[] = {
        {nullptr, 15, true, "dflt"},           {{{"k", "7"}}, 7, true, "7"},
        {{{"k", " -3 "}}, -3, true, " -3 "},   {{{"k", "0"}}, 0, false, "0"},
        {{{"k", "abc"}}, 15, false, "abc"},  // the bool falls back to the value stored by the case before
        {{{"k", "1.5"}}, 15, false, "1.5"},    {{{"k", "2147483648"}}, 15, false, "2147483648"},
        {{{"other", "1"}}, 15, false, "dflt"},
    };
    for (const Case& c : cases) {
        Fresh(c.remote);
        const std::string label = c.remote.dump();
        EXPECT_EQ(GAWrapper::GetRemoteInt("k", 15), c.intValue) << label;
        EXPECT_EQ(GAWrapper::GetRemoteBool("k", true), c.boolValue) << label;
        EXPECT_EQ(GAWrapper::GetRemoteString("k", "dflt"), c.stringValue) << label;
    }
    // The unusable values after the case "0" must not have overwritten what it stored.
    EXPECT_EQ(engine::Prefs::GetInt("k", -1), 0);
    Fresh();
    EXPECT_FALSE(GAWrapper::GetRemoteBool("k", true));  // not ready: the stored value
    // The named readers on top of the general ones: "0" turns adverts off, "1" turns the banner
    // on, and "2" does not turn the theme on. in_played holds no number here, and the two level
    // readers give 1 and 3.
    Fresh({{"show_ad", "0"}, {"banner", "1"}, {"temp_theme", "2"}, {"in_played", "x"}});
    EXPECT_FALSE(GAWrapper::ShowAd());
    EXPECT_TRUE(GAWrapper::IsShowUIBanner());
    EXPECT_FALSE(GAWrapper::IsShowTempTheme());
    EXPECT_EQ(GAWrapper::InterstitialLevel(), 1);
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3);
}

// Walks through four launches over one preferences store. Nothing is known at first, so the answer
// is A; then the settings say B and that is stored; then the settings are not ready and the stored
// B is used. In the last launch they are ready but lack the key, and the fallback "a" wins over
// the stored B.
TEST_F(GAWrapperTest, RemoteGroupIsStoredAndUsedWhileSettingsAreNotReady) {
    GAWrapper& ga = MakeCatalogue();
    EXPECT_TRUE(ga.IsRemoteABTest_A());  // not ready, nothing stored: true
    Unload(ga);
    // Each launch needs its new service in place before its wrapper is made, and the old wrapper
    // gone before that.
    Fresh({{"Level_AB", "B"}});
    GAWrapper& ready = MakeCatalogue();
    EXPECT_FALSE(ready.IsRemoteABTest_A());
    Unload(ready);
    Fresh();
    GAWrapper& later = MakeCatalogue();
    EXPECT_FALSE(later.IsRemoteABTest_A());
    Unload(later);
    Fresh({{"other", "1"}});
    GAWrapper& missing = MakeCatalogue();
    EXPECT_TRUE(missing.IsRemoteABTest_A());  // fallback "a"
}

// Only time in the foreground counts. The two half seconds before the pause and the one after it
// add up to 1.5 s, returned as 1500 milliseconds, while the 2 s frame in between is left out.
TEST_F(GAWrapperTest, RewardTimerPausesInTheBackground) {
    GAWrapper& ga = MakeCatalogue();
    // This pause has no matching return before the timer starts. It must leave nothing behind, or
    // the timer below would begin paused and miss its first second.
    ga.OnApplicationPause(true);  // no timer running: nothing to pause
    ga.StartRewardTimer("rv_coin");
    EXPECT_EQ(ga.currentRewardedVideoPlacement, "rv_coin");
    rt.Frame(0.5f);
    rt.Frame(0.5f);
    ga.OnApplicationPause(true);
    rt.Frame(2.f);
    ga.OnApplicationPause(false);
    rt.Frame(0.5f);
    // Stopping also clears the current placement, which the next line checks.
    EXPECT_EQ(ga.StopRewardTimer("rv_coin"), 1500);
    EXPECT_EQ(ga.currentRewardedVideoPlacement, "");
}

}  // namespace
