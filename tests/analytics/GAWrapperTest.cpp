/*
 * Checks the events GAWrapper sends, the A/B group it draws and stores, the remote settings it
 * reads and its reward timer. The fixture supplies a runtime, a hand-set clock and a
 * LocalAnalytics service that records events for comparison as JSON. A service must be installed
 * before a catalogue is made, because adding the component already starts it and sends events.
 * Tests imitate a new run by unloading the catalogue and installing a fresh service, while stored
 * preferences carry over between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analytics/EventFormats.h"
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

// The clock and analytics pointers do not own anything: the runtime holds the clock, and the
// installed service belongs to the analytics layer. Fresh() moves the analytics pointer on to the
// new service, so references obtained earlier should not be used after it.
class GAWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto manual =
            std::make_unique<engine::ManualClock>(engine::WallClock::TimePoint{std::chrono::hours(500)});
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        clock = manual.get();
        rt.SetClock(std::move(manual));
        Fresh();
    }
    // A new analytics service, as at the start of a run; null settings: never ready.
    sdk::analytics::LocalAnalytics& Fresh(const Json& remote = nullptr) {
        // Settings are put in before the service is installed, so a catalogue made afterwards
        // finds them ready during its start.
        auto service = std::make_unique<sdk::analytics::LocalAnalytics>();
        if (!remote.is_null()) service->SetRemoteSettings(remote, "test");
        analytics = service.get();
        sdk::analytics::Install(std::move(service));
        return *analytics;
    }
    // The component starts inside AddComponent: callers see its log lines, events and Instance
    // without running a frame.
    GAWrapper& MakeCatalogue() {
        engine::SceneObject& object = engine::SceneObject::Create("GAWrapper");
        return object.AddComponent<GAWrapper>();
    }
    // Destruction is only requested by Destroy and is carried out in a frame, so one is run here.
    // The reference passed in must not be used afterwards.
    void Unload(GAWrapper& ga) {
        engine::Destroy(&ga.Object());
        rt.Frame(1.f / 60);
    }
    // A wall-clock millisecond whose seed draws the given group.
    static int MillisecondForGroup(int group) {
        // Repeats the draw expected of the catalogue, which seeds its generator with the clock's
        // millisecond: a first value below 0.5 means group 0, otherwise group 1. Seeds 0 to 999
        // are tried in turn, and -1 says that none of them gave the group.
        for (int ms = 0; ms < 1000; ++ms) {
            engine::RandomGenerator rng;
            rng.Seed(static_cast<uint32_t>(ms));
            if ((rng.Value() < 0.5f ? 0 : 1) == group) return ms;
        }
        return -1;
    }
    void SetMillisecond(int ms) {
        // 500 hours is a whole number of seconds, so the millisecond part of the time is exactly
        // ms; 7 gives 500 hours and 7 milliseconds.
        clock->Set(engine::WallClock::TimePoint{std::chrono::hours(500) + std::chrono::milliseconds(ms)});
    }

    engine::Runtime rt;
    engine::ManualClock* clock = nullptr;
    sdk::analytics::LocalAnalytics* analytics = nullptr;
};

TEST_F(GAWrapperTest, OperationsSendTheirRowFilledWithTheirArguments) {
    GAWrapper& ga = MakeCatalogue();
    struct Case {
        std::function<void()> call;
        Json event;
    };
    // The order of names is that of the row, not of the call: PE_ResetClickCount(5, 0) is expected
    // to give "continuePage2", "0", "5". No score is put in, so an event that carries one needs
    // its JSON written out, as for PE_VideoRevive.
    auto progression = [](const char* status, std::vector<std::string> names) {
        return Json{{"kind", "progression"}, {"status", status}, {"names", names}};
    };
    auto resource = [](const char* flow, const char* currency, float amount, const char* type,
                       const char* id) {
        return Json{{"kind", "resource"}, {"flow", flow},     {"currency", currency},
                    {"amount", amount},   {"itemType", type}, {"itemId", id}};
    };
    // One of each kind of row; arguments differ from one another so that a swapped pair shows.
    const Case cases[] = {
        {[&] { ga.DE_Enter(); }, Json{{"kind", "design"}, {"event", "homepage:enter"}}},
        {[] { GAWrapper::Ad_Inter_Show_Times("x", 4); },
         Json{{"kind", "design"}, {"event", "inter:show:4:x"}}},
        {[&] { ga.HomePageGamePageLevelRepeatDead(7, 2); },
         Json{{"kind", "design"}, {"event", "homePage:gamePage:repeat:repeat_7:2"}}},
        {[&] { ga.OnProgressionClickNextLevel(7); },
         progression("complete", {"resultPage", "next level", "7"})},
        {[&] { ga.PE_ResetClickCount(5, 0); }, progression("complete", {"continuePage2", "0", "5"})},
        {[&] { ga.PE_ClickShop(7); }, progression("start", {"shop_click", "7"})},
        {[&] { ga.PE_VideoReviveClick(true, 12); }, progression("fail", {"Continue_get", "video", "12"})},
        {[&] { ga.PE_VideoReviveClick(false, 3); }, progression("fail", {"Continue_get", "no", "3"})},
        {[&] { ga.PE_ChallengeFail(8, true); }, progression("fail", {"continuePage3", "time", "8"})},
        {[&] { ga.PE_VideoRevive(12); }, Json{{"kind", "progression"},
                                              {"status", "fail"},
                                              {"names", {"revival_get", "rewardVideo", "people"}},
                                              {"score", 12}}},
        {[&] { ga.PE_ShopGetColor(2, 5); }, progression("start", {"shop_color", "color_2_5"})},
        {[&] { ga.RE_ShopGoldBuySteerWheel(3, 200); },
         resource("sink", "gold", 200.f, "steer_get", "steer_3")},
        {[&] { ga.RE_TimeRevive(); }, resource("source", "time", 5.f, "continue", "videoAd")},
    };
    for (const Case& c : cases) {
        // Clearing first drops the events of the catalogue's start and of the case before, so the
        // count of one belongs to this call alone. The comparison covers the whole object, and an
        // extra field fails as a wrong one does.
        analytics->ClearEvents();
        c.call();
        ASSERT_EQ(analytics->Events().size(), 1u) << c.event.dump();
        EXPECT_EQ(analytics->Events()[0], c.event);
    }
    analytics->ClearEvents();
    // Neither form of the call, with or without the last argument, may leave an event.
    ga.NewBusinessEvent("USD", 99, "coins", "pack1", "visa", "r", "s");
    ga.NewBusinessEvent("USD", 99, "coins", "pack1", "visa", "r");
    EXPECT_TRUE(analytics->Events().empty());
}

// A row whose marks do not close, name an argument its operation lacks or leave a name empty would send
// a broken name; filled with two numbers and a flag, every row gives whole names.
TEST(EventFormatsTest, EveryRowFillsIntoWholeNames) {
    const analytics::EventArg args[] = {3, 4, true};
    std::set<std::string_view> operations;
    for (const analytics::EventFormat& format : analytics::formats::kEventFormats) {
        SCOPED_TRACE(std::string(format.operation));
        // insert() reports false when the operation is already in the set, which reveals a
        // duplicate row.
        EXPECT_TRUE(operations.insert(format.operation).second) << "a second row";
        for (std::string_view text : {format.name, format.score, format.amount}) {
            const std::string filled = analytics::FillEventText(text, args);
            // A brace or bar left after filling means that a mark was not replaced.
            EXPECT_EQ(filled.find_first_of("{}|"), std::string::npos) << filled;
        }
        if (format.kind == analytics::EventKind::Progression) {
            const std::string names = analytics::FillEventText(format.name, args);
            // The parts are one more than the colons: "Continue_get:video:12" has two colons and
            // three parts, the most allowed. The checks below refuse an empty part in the middle
            // or at either end.
            const auto parts = std::count(names.begin(), names.end(), ':') + 1;
            EXPECT_TRUE(parts >= 1 && parts <= 3) << names;
            EXPECT_EQ(names.find("::"), std::string::npos) << names;
            EXPECT_TRUE(names.front() != ':' && names.back() != ':') << names;
        }
    }
}

TEST_F(GAWrapperTest, StartingRunsTheServiceReportsTheGroupAndStaysSingle) {
    SetMillisecond(MillisecondForGroup(1));
    // The capture has to be open before the catalogue is made, since the lines checked below are
    // logged during its start.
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
    // The fallback of -1 is no valid group, so a value that was not stored cannot pass for one.
    EXPECT_EQ(engine::Prefs::GetInt("ABTest", -1), 1);

    GAWrapper& second = MakeCatalogue();
    EXPECT_TRUE(second.Object().IsMarkedForDestruction());
    // The frame carries out the second object's destruction, and its teardown must leave Instance
    // pointing at the first.
    rt.Frame(1.f / 60);
    EXPECT_EQ(GAWrapper::Instance, &ga);

    // Settings arriving later reach the catalogue through the update notice.
    {
        // A capture of its own is needed because the outer one already holds "IsCommandCenterReady
        // false" from the start.
        engine::ScopedLogCapture later;
        analytics->SetRemoteSettings({{"show_ad", "1"}}, "later");
        EXPECT_TRUE(later.Contains("onCommandCenterUpdate"));
        EXPECT_FALSE(later.Contains("IsCommandCenterReady false"));
    }
    Unload(ga);
    EXPECT_EQ(GAWrapper::Instance, nullptr);
    EXPECT_FALSE(GAWrapper::Inited);
}

TEST_F(GAWrapperTest, ASecondStartKeepsTheStoredGroupAndItsDimension) {
    for (int firstGroup : {0, 1}) {
        // Without this the group stored in the first pass would decide the second pass as well.
        engine::Prefs::DeleteAll();
        SetMillisecond(MillisecondForGroup(firstGroup));
        GAWrapper& first = MakeCatalogue();
        EXPECT_EQ(first.ABTest->A(), firstGroup == 0);
        // The event is copied, because the service holding it is replaced before the comparison.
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

TEST_F(GAWrapperTest, RemoteReadersUseTheServiceOnlyOnceItIsReady) {
    struct Case {
        Json remote;  // null: not ready
        int intValue;
        bool boolValue;
        std::string stringValue;
    };
    // The order of the cases matters, because the bool reader falls back to the stored value. The
    // null case comes first, while nothing is stored, and gives the default true. Then "0" stores
    // 0, so the later cases without a readable number give false although the default passed is
    // true. The int reader goes straight to its default of 15, also for 2147483648, one above the
    // largest int.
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
    // The 0 is still stored, so the unreadable texts and the absent key did not put the default of
    // true in its place.
    EXPECT_EQ(engine::Prefs::GetInt("k", -1), 0);
    Fresh();
    EXPECT_FALSE(GAWrapper::GetRemoteBool("k", true));  // not ready: the stored value
    Fresh({{"show_ad", "0"}, {"banner", "1"}, {"temp_theme", "2"}, {"in_played", "x"}});
    EXPECT_FALSE(GAWrapper::ShowAd());
    EXPECT_TRUE(GAWrapper::IsShowUIBanner());
    // A value of 2 does not switch the theme on, whereas GetRemoteBool took -3 as true above.
    EXPECT_FALSE(GAWrapper::IsShowTempTheme());
    EXPECT_EQ(GAWrapper::InterstitialLevel(), 1);
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3);
}

TEST_F(GAWrapperTest, RemoteGroupIsStoredAndUsedWhileSettingsAreNotReady) {
    GAWrapper& ga = MakeCatalogue();
    EXPECT_TRUE(ga.IsRemoteABTest_A());  // not ready, nothing stored: true
    Unload(ga);
    // From here the stored group is followed across services: "B" is read and stored, then used
    // while the next service is not ready. Once settings are ready but lack the key, the fallback
    // applies and the stored group does not.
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

TEST_F(GAWrapperTest, RewardTimerPausesInTheBackground) {
    GAWrapper& ga = MakeCatalogue();
    ga.OnApplicationPause(true);  // no timer running: nothing to pause
    ga.StartRewardTimer("rv_coin");
    EXPECT_EQ(ga.currentRewardedVideoPlacement, "rv_coin");
    rt.Frame(0.5f);
    rt.Frame(0.5f);
    ga.OnApplicationPause(true);
    rt.Frame(2.f);
    ga.OnApplicationPause(false);
    rt.Frame(0.5f);
    // The time is in milliseconds: two half seconds before the pause and one after it make 1500,
    // and the 2 seconds in the background are left out.
    EXPECT_EQ(ga.StopRewardTimer("rv_coin"), 1500);
    EXPECT_EQ(ga.currentRewardedVideoPlacement, "");
}

}  // namespace
