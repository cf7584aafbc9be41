/*
 * Checks when Ads lets an interstitial appear, how often it polls for missing adverts and which
 * pause notices it passes to its providers. A test prepares settings, analytics and providers
 * first, then calls MakeAds, and Frames(1) runs the start-up that the later calls rely on. Two
 * times are in play: the interstitial rules follow `clock`, which a test moves by hand, while
 * polling and pauses follow game time, moved by Seconds. Tests that loop over a table destroy the
 * Ads object and play a frame after each row, so that the next row starts with a fresh one.
 */
#include <chrono>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace adstest {
namespace {

using namespace std::chrono_literals;
using AdsPacingTest = AdsFixture;

// The interval is 15 s by default. Exactly 15 s is still too early and one millisecond more is
// enough, both after start-up and after an interstitial was shown.
TEST_F(AdsPacingTest, TimeRuleNeedsStrictlyMoreThanTheIntervalSinceTheLastShownOne) {
    Ads& ads = MakeAds();
    Frames(1);                                 // start-up: the last interstitial counts as shown now
    EXPECT_FALSE(ads.CanPlayInterstitial(2));  // below the start level 3
    clock->Advance(15s);
    EXPECT_FALSE(ads.CanPlayInterstitial(3));
    clock->Advance(1ms);
    EXPECT_TRUE(ads.CanPlayInterstitial(3));
    // The time has passed by now, so level 2 is refused by the start level alone: both conditions
    // must hold.
    EXPECT_FALSE(ads.CanPlayInterstitial(2));

    // Reporting a shown interstitial starts the interval again from the present clock time.
    ads.PlayedInterstitialAds(3);
    clock->Advance(15s);
    EXPECT_FALSE(ads.CanPlayInterstitial(4));
    clock->Advance(1ms);
    EXPECT_TRUE(ads.CanPlayInterstitial(4));
}

TEST_F(AdsPacingTest, NoInterstitialAtTheLevelWhereCoinsWereEarnedByVideo) {
    Ads& ads = MakeAds();
    Frames(1);
    // Far beyond the interval, so that time cannot be the reason for the refusal below.
    clock->Advance(100s);
    ads.LastRewardVideoLevel = 5;
    // Only the level where the reward was earned is blocked; level 6 is free again without another
    // wait.
    EXPECT_FALSE(ads.CanPlayInterstitial(5));
    EXPECT_TRUE(ads.CanPlayInterstitial(6));
}

TEST_F(AdsPacingTest, LevelRuleCountsLevelsSinceTheLastShownOne) {
    struct Case {
        int levelInterval;
        int lastShown;  // 0: none since start-up (the last level counts as -100)
        int level;
        bool allowed;
    };
    // An interstitial is allowed when level minus last shown is at least the interval. With
    // interval 3 and the last one at 5, level 7 gives 2 and is refused, level 8 gives 3 and
    // passes. With none shown, level 3 gives 3 - (-100) = 103, so only the start level of 3 can
    // refuse, as it does for level 2.
    const Case cases[] = {
        {1, 0, 3, true},  {1, 0, 2, false}, {1, 5, 5, false}, {1, 5, 6, true},  {1, 5, 4, false},
        {3, 5, 7, false}, {3, 5, 8, true},  {3, 0, 3, true},  {2, 6, 7, false}, {2, 6, 8, true},
    };
    for (const Case& c : cases) {
        // Remote values arrive as text, numbers included. A value of "1" for in_ruler selects the
        // level rule instead of the time rule.
        analytics->SetRemoteSettings(
            {{"in_ruler", "1"}, {"in_played", std::to_string(c.levelInterval)}, {"in_startlv", "3"}}, "test");
        Ads& ads = MakeAds();
        Frames(1);
        if (c.lastShown != 0) ads.PlayedInterstitialAds(c.lastShown);
        clock->Advance(1h);  // the time rule would allow it: only the level rule decides
        EXPECT_EQ(ads.CanPlayInterstitial(c.level), c.allowed)
            << "interval " << c.levelInterval << " last " << c.lastShown << " level " << c.level;
        // The level last shown is kept in the object, so a row with none shown needs a new one.
        engine::Destroy(&ads.Object());
        Frames(1);
    }
}

TEST_F(AdsPacingTest, PacingInputsComeFromRemoteSettingsOrTheCountryRules) {
    struct Case {
        const char* name;
        engine::Json remote;  // null: not ready
        bool newRuler;
        const char* configLine;
        bool allowedAtLevel4After20s;
    };
    // The numbers in the log line are the rule, the start level, the seconds between interstitials
    // and the levels between them. Each row asks at level 4 after 20 s: the default 15 s allow it,
    // a remote 30 s do not. Text that is not a whole number, such as "soon" or "1.5", leaves the
    // default in place. With show_ad at "0" the answer is no before the configuration is even
    // read, so no line is expected.
    const Case cases[] = {
        {"defaults", nullptr, false, "GetInterstitialConfig:0,3,15,1", true},
        {"remote level rule",
         {{"in_ruler", "1"}, {"in_played", "2"}, {"in_startlv", "2"}},
         false,
         "GetInterstitialConfig:1,2,15,2",
         true},
        {"remote time rule", {{"in_interval", "30"}}, false, "GetInterstitialConfig:0,3,30,1", false},
        {"not integers",
         {{"in_interval", "soon"}, {"in_startlv", "1.5"}},
         false,
         "GetInterstitialConfig:0,3,15,1",
         true},
        {"country rules ignore remote keys",
         {{"in_ruler", "1"}, {"in_played", "9"}},
         true,
         "GetInterstitialConfig:0,4,15,1",
         true},
        {"show_ad off", {{"show_ad", "0"}}, false, nullptr, false},
        {"show_ad not an integer", {{"show_ad", "yes"}}, false, "GetInterstitialConfig:0,3,15,1", true},
    };
    for (const Case& c : cases) {
        // A new service for each row, so remote values of the row before cannot leak in. For a
        // null row SetRemoteSettings is never called, which is how the service stays not ready.
        auto service = std::make_unique<sdk::analytics::LocalAnalytics>();
        if (!c.remote.is_null()) service->SetRemoteSettings(c.remote, "test");
        sdk::analytics::Install(std::move(service));
        settings = ThirdPartAsset{};
        settings.EnableNewInterstitialRuler = c.newRuler;
        // The country rules' not-initialised branch: the settings' own start level.
        settings.EnableRemoteConfig = false;
        // This flag is static and outlives the Ads object, so it is set back by hand.
        AdsRemoteConfig::isRemoteConfigInitialized = false;
        settings.default_interstitial_start_level = 4;
        Ads& ads = MakeAds();
        Frames(1);
        clock->Advance(20s);
        // Opened after start-up, so it holds just the lines written by the question below.
        engine::ScopedLogCapture log;
        EXPECT_EQ(ads.CanPlayInterstitial(4), c.allowedAtLevel4After20s) << c.name;
        if (c.configLine) {
            EXPECT_TRUE(log.Contains(c.configLine)) << c.name << ": " << log.Text();
        } else {
            EXPECT_FALSE(log.Contains("GetInterstitialConfig")) << c.name;
        }
        engine::Destroy(&ads.Object());
        Frames(1);
    }
}

TEST_F(AdsPacingTest, ReloadPollRunsEveryScheduleIntervalOfGameTime) {
    Ads& ads = MakeAds({Fake(Advertiser::AdMob)}, 2.f);
    // Has to be added before the first frame, because start-up uses it to set up the provider that
    // is fetched next.
    ads.ParamFactories.push_back({Advertiser::AdMob, [] { return AdSdkParam{}; }});
    engine::ScopedLogCapture log;
    Frames(1);
    FakeProvider& provider = Provider(ads);
    // With an interval of 2 s the polls fall at 2, 4 and 6 s, so the count rises at each even
    // second and holds at the odd ones.
    const int expectedPolls[] = {0, 1, 1, 2, 2, 3};  // after each further second
    for (int second = 0; second < 6; ++second) {
        Seconds(1.f);
        EXPECT_EQ(provider.polls, expectedPolls[second]) << "after " << second + 1 << " s";
    }
    rt.TimeData().timeScale = 0.f;  // a frozen game does not poll
    Seconds(5.f);
    EXPECT_EQ(provider.polls, 3);
    size_t lines = 0;
    // Counts the lines by searching on from one character behind the last hit; the three polls
    // must have written one line each.
    for (size_t at = log.Text().find("LoadIfNoAdsSchedule"); at != std::string::npos;
         at = log.Text().find("LoadIfNoAdsSchedule", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u);
}

TEST_F(AdsPacingTest, PauseNoticesWithinFiveSecondsOfStartOrPollAreIgnored) {
    Ads& ads = MakeAds({Fake(Advertiser::AdMob)}, 10.f);
    ads.ParamFactories.push_back({Advertiser::AdMob, [] { return AdSdkParam{}; }});
    ads.OnApplicationPause(true);  // before start-up: never forwarded
    Frames(1);
    FakeProvider& provider = Provider(ads);
    struct Step {
        float wait;   // seconds before the notice
        bool pause;   // the notice
        bool passes;  // forwarded and logged
    };
    // The waits add up. Polls come every 10 s, so the quiet period runs from 0 to 5 s and again
    // from 10 to 15 s: 3 s, 10.5 s and 14.5 s are dropped, while 5.5 s, 7.5 s and 15.5 s pass.
    const Step steps[] = {
        {3.f, true, false},   // 3 s after start-up
        {2.5f, false, true},  // 5.5 s
        {2.f, true, true},    // 7.5 s
        {3.f, false, false},  // 10.5 s: 0.5 s after the first poll
        {4.f, true, false},   // 14.5 s
        {1.f, false, true},   // 15.5 s
    };
    // The full history expected at the provider. Comparing all of it at each step also catches a
    // dropped notice that is delivered later, and the one sent before start-up.
    std::vector<bool> forwarded;
    for (const Step& s : steps) {
        Seconds(s.wait);
        engine::ScopedLogCapture log;
        ads.OnApplicationPause(s.pause);
        if (s.passes) forwarded.push_back(s.pause);
        EXPECT_EQ(log.Contains(std::string("OnApplicationPause: ") + (s.pause ? "true" : "false")), s.passes)
            << "at " << engine::Time::GameTime();
        EXPECT_EQ(provider.pauses, forwarded) << "at " << engine::Time::GameTime();
    }
}

}  // namespace
}  // namespace adstest
