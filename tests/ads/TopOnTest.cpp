#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "ads/TopOn.h"
#include "ads/TopOnUnits.h"
#include "engine/core/Log.h"
#include "sdk/admediation/LocalMediation.h"

namespace adstest {
namespace {

using namespace std::chrono_literals;
namespace med = sdk::admediation;

// The scheduler with the real adapter over the mediation stand-in, configured per case.
class TopOnTest : public AdsFixture {
protected:
    Ads& Start(med::MediationConfig config = {}, std::vector<AdPlacementId> units = DefaultUnits()) {
        auto stand = std::make_unique<med::LocalMediation>(config);
        // The pointer is taken before the move, which leaves `stand` empty. Ownership passes to
        // Install.
        mediation = stand.get();
        med::Install(std::move(stand));
        settings.TopOnAndroid.appid = "a0123456789abc";
        settings.TopOnAndroid.appkey = "0123456789abcdef0123456789abcdef";
        settings.TopOnAndroid.Units = std::move(units);
        Ads& ads = MakeAds({[] { return std::make_unique<TopOn>(); }});
        Seconds(1.f);  // start-up, the SDK's start and the first loads
        return ads;
    }
    // One unit for each of four placements. Skip and Retry are left out, so a case can use them as
    // placements without a unit.
    static std::vector<AdPlacementId> DefaultUnits() {
        return {{AdPlacement::Banner, {"b0000000000001"}},
                {AdPlacement::Interstitial, {"b0000000000002"}},
                {AdPlacement::Revive, {"b0000000000003"}},
                {AdPlacement::Coin, {"b0000000000004"}}};
    }
    // Runs frames until the outcome arrives (at most `seconds`).
    void Await(const std::vector<Outcome>& outcomes, float seconds = 10.f) {
        // The default of 10 seconds is 600 frames. Running out of time raises no failure here; the
        // caller's check on the outcomes does that.
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && outcomes.empty(); ++i) Frames(1);
    }
    med::LocalMediation* mediation = nullptr;
};

// After a successful start the provider holds one unit per configured id, and its class follows
// from the placement. The casts are made on pointers, so a unit of the wrong class gives null and
// a failed check instead of an exception.
TEST_F(TopOnTest, StartUpMakesAUnitOfTheRightKindPerConfiguredId) {
    Ads& ads = Start();
    ASSERT_EQ(ads.m_providers.size(), 1u);
    AdProvider& provider = *ads.m_providers[0];
    EXPECT_TRUE(provider.IsInited);
    EXPECT_FALSE(provider.IsIniting);
    ASSERT_EQ(provider.GetUnits(AdPlacement::Banner).size(), 1u);
    EXPECT_NE(dynamic_cast<TopOnBanner*>(provider.GetUnits(AdPlacement::Banner)[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<TopOnInterstitial*>(provider.GetUnits(AdPlacement::Interstitial)[0].get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TopOnRewardedVideo*>(provider.GetUnits(AdPlacement::Coin)[0].get()), nullptr);
    EXPECT_TRUE(ads.IsRewardedVideoReady(AdPlacement::Revive));
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::Skip));  // no unit configured
}

// The level rule and the time rule are tested apart. With the clock already 16 s on, level 2 is
// refused and level 3 accepted, so the level decides. After the advert, level 4 is refused at 15 s
// more and accepted at 16 s, so the time decides.
TEST_F(TopOnTest, InterstitialAfterLevelThreeUnderTheTimeRuleAndNotAgainWithinFifteenSeconds) {
    MakeCatalogue();
    med::MediationConfig config;
    config.interstitial.closeButtonSeconds = 2.0;
    Ads& ads = Start(config);
    clock->Advance(16s);
    EXPECT_FALSE(ads.CanPlayInterstitial(2));
    ASSERT_TRUE(ads.CanPlayInterstitial(3));

    std::vector<Outcome> outcomes;
    // The play is reported for level 3 only when the advert succeeded; a failed show would record
    // an outcome and report nothing.
    ads.ShowInterstitial([&](bool succ, bool rewarded, Advertiser ad) {
        outcomes.push_back({succ, rewarded, ad});
        if (succ) ads.PlayedInterstitialAds(3);
    });
    Frames(2);
    ASSERT_NE(mediation->Shown(), nullptr);
    EXPECT_EQ(mediation->Shown()->placementId, "b0000000000002");
    // Two seconds on top of the two frames above pass the 2.0 s close button delay, so the close
    // on the next line is accepted.
    Seconds(2.f);
    ASSERT_TRUE(mediation->CloseShownAd());
    Await(outcomes);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, Advertiser::TopOn}}));
    EXPECT_EQ(DesignEvents("Ad:inter_show"), 1);

    clock->Advance(15s);
    EXPECT_FALSE(ads.CanPlayInterstitial(4));
    clock->Advance(1s);
    EXPECT_TRUE(ads.CanPlayInterstitial(4));
}

// Closing early still counts as a successful show; only the second flag changes. With a 3 s video,
// closing after 1 s gives {true, false} and closing after 3 s gives {true, true}. The second case
// also depends on the unit having loaded again after the first.
TEST_F(TopOnTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    med::MediationConfig config;
    config.rewardedVideo.videoSeconds = 3.0;
    Ads& ads = Start(config);
    struct Case {
        const char* name;
        float watchSeconds;
        Outcome expected;
    };
    const Case cases[] = {{"closed early", 1.f, {true, false, Advertiser::TopOn}},
                          {"watched", 3.f, {true, true, Advertiser::TopOn}}};
    for (const Case& c : cases) {
        std::vector<Outcome> outcomes;
        ads.ShowRewardedVideo(Record(outcomes), AdPlacement::Revive);
        Frames(2);
        ASSERT_NE(mediation->Shown(), nullptr) << c.name;
        Seconds(c.watchSeconds);
        ASSERT_TRUE(mediation->CloseShownAd()) << c.name;
        Await(outcomes);
        EXPECT_EQ(outcomes, std::vector<Outcome>{c.expected}) << c.name;
        Seconds(1.f);  // the unit is loaded again
        EXPECT_TRUE(ads.IsRewardedVideoReady(AdPlacement::Revive)) << c.name;
    }
}

// The second request must neither share the first one's advert nor stay queued: it gets {false,
// false, None}, while the first keeps the advert and, for a video, the reward. Both kinds of
// advert run through the same steps by way of the `request` function.
TEST_F(TopOnTest, TwoRequestsForOnePlacementInOneFrameGetOneOutcomeEachAndTheRewardOnce) {
    med::MediationConfig config;
    config.rewardedVideo.videoSeconds = 1.0;
    config.interstitial.closeButtonSeconds = 0.0;
    Ads& ads = Start(config);
    clock->Advance(16s);
    struct Case {
        const char* name;
        std::function<void(AdCallback)> request;
        Outcome shown;
    };
    const Case cases[] = {
        {"rewarded video",
         [&ads](AdCallback cb) { ads.ShowRewardedVideo(std::move(cb), AdPlacement::Revive); },
         {true, true, Advertiser::TopOn}},
        {"interstitial",
         [&ads](AdCallback cb) { ads.ShowInterstitial(std::move(cb)); },
         {true, false, Advertiser::TopOn}},
    };
    for (const Case& c : cases) {
        std::vector<Outcome> first, second;
        c.request(Record(first));
        c.request(Record(second));
        Frames(2);
        ASSERT_NE(mediation->Shown(), nullptr) << c.name;
        // Slightly more than the 1.0 s video, so the rewarded case is watched to its end. The
        // interstitial's close button has no delay, so the same wait serves both.
        Seconds(1.1f);
        ASSERT_TRUE(mediation->CloseShownAd()) << c.name;
        Seconds(1.f);
        EXPECT_EQ(first, std::vector<Outcome>{c.shown}) << c.name << ": the first keeps its advert";
        EXPECT_EQ(second, (std::vector<Outcome>{{false, false, Advertiser::None}})) << c.name;
        EXPECT_TRUE(ads.m_tasks.empty()) << c.name << ": no task is left behind";
    }
}

// A refused start leaves the provider neither started nor starting, and its units exist all the
// same. Requests must still be answered, since callers wait for their callback, so each of the
// three gets {false, false, None} and no task remains.
TEST_F(TopOnTest, AStartFailureMakesEveryRequestCallBackWithNothingShown) {
    med::MediationConfig config;
    config.startSucceeds = false;
    config.startFailMessage = "refused for the test";
    // Opened before Start because the failure is logged while Start runs its frames.
    engine::ScopedLogCapture log;
    Ads& ads = Start(config);
    EXPECT_TRUE(log.Contains("Developer callback SDK initFail:refused for the test"));
    AdProvider& provider = *ads.m_providers.at(0);
    EXPECT_FALSE(provider.IsInited);
    EXPECT_FALSE(provider.IsIniting);
    EXPECT_FALSE(provider.Units.empty());  // made whatever the outcome, never served
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::Coin));
    std::vector<Outcome> outcomes;
    ads.ShowBanner(Record(outcomes));
    ads.ShowInterstitial(Record(outcomes));
    ads.ShowRewardedVideo(Record(outcomes), AdPlacement::Revive);
    Frames(2);
    // The parentheses matter: they build three equal outcomes. All three requests write to one
    // vector, so the check covers their number and content but not which request answered first.
    EXPECT_EQ(outcomes, std::vector<Outcome>(3, Outcome{false, false, Advertiser::None}));
    EXPECT_TRUE(ads.m_tasks.empty());
}

// With two units, the first show fails and the task goes on to the second, whose success is the
// one outcome the caller sees. The loop covers both ways the SDK reports a failed show, each with
// its own log line.
TEST_F(TopOnTest, AShowFailureMovesTheTaskOnToTheNextUnitOrToNothing) {
    for (const bool video : {false, true}) {
        med::MediationConfig config;
        config.interstitial.failShows = 1;
        config.interstitial.showFailureIsVideo = video;
        // With auto close at 0.0 and the close button at 1.0, the advert closes itself after about
        // a second. No case step has to close it, and Await picks up the outcome.
        config.interstitial.autoCloseSeconds = 0.0;  // closes as soon as its close button is there
        config.interstitial.closeButtonSeconds = 1.0;
        Ads& ads = Start(config, {{AdPlacement::Interstitial, {"b000000000000a", "b000000000000b"}}});
        engine::ScopedLogCapture log;
        std::vector<Outcome> outcomes;
        ads.ShowInterstitial(Record(outcomes));
        Await(outcomes);
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, Advertiser::TopOn}})) << video;
        EXPECT_TRUE(log.Contains(
            video ? "Developer callback onInterstitialAdFailedToPlayVideo :b000000000000a--code:4001"
                  : "Developer callback onInterstitialAdFailedToShow :b000000000000a"))
            << log.Text();
        EXPECT_TRUE(log.Contains("Developer callback onInterstitialAdClose :b000000000000b"));
        // The next pass builds a new scheduler, so this one is destroyed first and given a frame
        // to go.
        engine::Destroy(&ads.Object());
        Frames(1);
    }
    // One unit only: the failure uses up the chain.
    med::MediationConfig config;
    config.rewardedVideo.failShows = 1;
    Ads& ads = Start(config);
    std::vector<Outcome> outcomes;
    ads.ShowRewardedVideo(Record(outcomes), AdPlacement::Coin);
    Await(outcomes);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, Advertiser::None}}));
}

// A banner has no close to wait for, so its task ends with the first impression. With a refresh
// every 1.0 s, the 2.5 s wait lets refreshes happen, and the number of outcomes must stay at one.
TEST_F(TopOnTest, ABannerFinishesOnItsImpressionAndIgnoresTheRefreshesAfter) {
    med::MediationConfig config;
    config.banner.refreshSeconds = 1.0;
    Ads& ads = Start(config);
    std::vector<Outcome> outcomes;
    engine::ScopedLogCapture log;
    ads.ShowBanner(Record(outcomes));
    Await(outcomes);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, Advertiser::TopOn}}));
    EXPECT_TRUE(mediation->IsBannerVisible("b0000000000001"));
    Seconds(2.5f);
    EXPECT_TRUE(log.Contains("Developer callback onAdAutoRefresh :b0000000000001"));
    EXPECT_EQ(outcomes.size(), 1u);
    ads.HideBanner();
    EXPECT_FALSE(mediation->IsBannerVisible("b0000000000001"));
}

// The location answer, the dialog and the resulting consent level all come during Start, which is
// why the log is captured first and the returned scheduler is not needed.
TEST_F(TopOnTest, AUserInTheEuWithUnknownConsentIsAskedOnce) {
    med::MediationConfig config;
    config.location = med::UserLocation::InEu;
    engine::ScopedLogCapture log;
    Start(config);
    EXPECT_TRUE(log.Contains("Developer callback didGetUserLocation(): 1"));
    EXPECT_EQ(mediation->ConsentDialogCount(), 1);
    EXPECT_EQ(mediation->GetConsentLevel(), med::ConsentLevel::Personalized);
}

// Units of one kind listen to the same SDK event, so each must compare the placement id before
// acting. The revive unit's close is raised while the coin video is on screen: the coin task must
// stay pending and later finish with its own reward.
TEST_F(TopOnTest, EventsOfAnotherUnitAreLoggedAndChangeNothing) {
    Ads& ads =
        Start({}, {{AdPlacement::Revive, {"b00000000000r1"}}, {AdPlacement::Coin, {"b00000000000c1"}}});
    std::vector<Outcome> outcomes;
    ads.ShowRewardedVideo(Record(outcomes), AdPlacement::Coin);
    Frames(2);
    engine::ScopedLogCapture log;
    // The stand-in raises the revive unit's close: both units log it, neither acts.
    med::Sdk().RewardedVideo().Events.closed.Raise("b00000000000r1", true);
    Frames(3);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(ads.m_tasks.size(), 1u);
    // The matches are counted because a plain search could not tell one unit's line from two. Each
    // search starts one character after the last match and ends at npos.
    size_t lines = 0;
    for (size_t at = log.Text().find("onInterstitialAdClose :b00000000000r1"); at != std::string::npos;
         at = log.Text().find("onInterstitialAdClose :b00000000000r1", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u);
    // Long enough for the coin video to earn its reward with the default config, as the outcome
    // below expects.
    Seconds(5.f);
    mediation->CloseShownAd();
    Await(outcomes);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, true, Advertiser::TopOn}}));
}

// An argument of false means the application is in front again. The capture opens after the wait,
// so it holds only what the return itself logs.
TEST_F(TopOnTest, ComingBackFromTheBackgroundPollsBannerAndInterstitialUnits) {
    Ads& ads = Start();
    Seconds(5.f);  // past the 5 s rule
    engine::ScopedLogCapture log;
    ads.OnApplicationPause(false);
    EXPECT_TRUE(log.Contains("OnApplicationPause: false"));
    // The poll asked the SDK: the interstitial was ready and stays so; the video unit was not asked.
    EXPECT_TRUE(mediation->Interstitial().IsReady("b0000000000002"));
}

// Works on a bare TopOn without Start, so no SDK call is involved. The units are put straight into
// the provider's table and the provider is polled twice: a count of 2 shows that each poll reaches
// the unit, and 0 that the placement is left out.
TEST_F(TopOnTest, TheReloadPollAsksBannerAndInterstitialUnitsAndNeverRewardedVideoUnits) {
    // Counts the polls each unit gets; the scheduler's poll and the return from the background both
    // come through the provider's LoadIfNoAds.
    struct CountingUnit : AdUnit {
        void LoadIfNoAds() override { ++polls; }
        int polls = 0;
    };
    TopOn topOn;
    // Plain pointers for reading the counters afterwards; topOn owns the units.
    std::map<AdPlacement, CountingUnit*> units;
    for (AdPlacement placement : {AdPlacement::Banner, AdPlacement::Interstitial, AdPlacement::Coin,
                                  AdPlacement::Revive, AdPlacement::Retry, AdPlacement::Skip}) {
        auto unit = std::make_unique<CountingUnit>();
        units[placement] = unit.get();
        topOn.Units[placement].push_back(std::move(unit));
    }
    topOn.LoadIfNoAds();
    topOn.LoadIfNoAds();
    const std::map<AdPlacement, int> expected = {{AdPlacement::Banner, 2}, {AdPlacement::Interstitial, 2},
                                                 {AdPlacement::Coin, 0},   {AdPlacement::Revive, 0},
                                                 {AdPlacement::Retry, 0},  {AdPlacement::Skip, 0}};
    for (const auto& [placement, polls] : expected)
        EXPECT_EQ(units[placement]->polls, polls) << ToString(placement);
}

}  // namespace
}  // namespace adstest
