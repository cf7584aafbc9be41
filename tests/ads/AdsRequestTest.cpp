/*
 * Drives the ad scheduler frame by frame against fake networks and checks when a request's
 * callback runs and with what result. A test sets up the provider kinds and parameter factories,
 * lets frames pass so that start-up and the fake providers' own start finish, then sends requests
 * and counts frames to the outcome. A request only queues a task, so results are read from a
 * vector that the recorded callback fills later. Other tests cover analytics events, log lines,
 * start-up under different settings, and the scheduler's single instance and destruction.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "engine/core/Log.h"

namespace adstest {
namespace {

using RequestFn = std::function<void(Ads&, AdCallback)>;

struct RequestCase {
    const char* name;
    RequestFn request;
};

// The chain test picks entries by index, 1 for the interstitial and 2 for the revive video, so a
// new entry belongs at the end.
const RequestCase kRequests[] = {
    {"banner", [](Ads& ads, AdCallback cb) { ads.ShowBanner(std::move(cb)); }},
    {"interstitial", [](Ads& ads, AdCallback cb) { ads.ShowInterstitial(std::move(cb)); }},
    {"revive video",
     [](Ads& ads, AdCallback cb) { ads.ShowRewardedVideo(std::move(cb), AdPlacement::Revive); }},
};

using AdsRequestTest = AdsFixture;

// With no network the walk still takes two frames, so a caller can rely on its callback not
// running inside the request, even when failure is certain.
TEST_F(AdsRequestTest, WithoutProvidersEveryRequestFailsOnTheSecondFrameAndLeavesNoTask) {
    MakeCatalogue();
    Ads& ads = MakeAds();
    Frames(1);
    ASSERT_TRUE(ads.m_providers.empty());
    for (const RequestCase& c : kRequests) {
        // The callback holds a reference to this vector, so the outcome has to arrive before the
        // loop body ends.
        std::vector<Outcome> outcomes;
        c.request(ads, Record(outcomes));
        EXPECT_EQ(ads.m_tasks.size(), 1u) << c.name;
        Frames(1);
        EXPECT_TRUE(outcomes.empty()) << c.name;
        Frames(1);
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, Advertiser::None}})) << c.name;
        EXPECT_TRUE(ads.m_tasks.empty()) << c.name;
        // Extra frames would bring out a second call of the same callback.
        Frames(3);
        EXPECT_EQ(outcomes.size(), 1u) << c.name;
    }
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::Revive));
    // One of the three requests is an interstitial. Its click is counted although no advert came,
    // while the show event needs a shown advert.
    EXPECT_EQ(DesignEvents("Ad:inter_click"), 1);
    EXPECT_EQ(DesignEvents("Ad:inter_show"), 0);
}

TEST_F(AdsRequestTest, RequestLogLinesNameTheStepsOfTheWalk) {
    Ads& ads = MakeAds();
    Frames(1);
    // Opened after the start-up frame, so the lines found below come from the request alone.
    // Contains checks that each line is present, not their order.
    engine::ScopedLogCapture log;
    ads.ShowInterstitial([](bool, bool, Advertiser) {});
    Frames(2);
    for (const char* line : {"ShowInterstitial", "AdTask:NextCo:1", "AdTask:NextCo:2:null",
                             "AdTask:OnFinished(None, false, false)"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The flag is static and changes inside the calls, with no frame in between. ShowBanner sets
    // it even though there is no provider to show a banner.
    EXPECT_FALSE(Ads::CanShowBanner);
    ads.ShowBanner([](bool, bool, Advertiser) {});
    EXPECT_TRUE(Ads::CanShowBanner);
    ads.HideBanner();
    EXPECT_FALSE(Ads::CanShowBanner);
}

TEST_F(AdsRequestTest, TheChainIsWalkedAcrossProvidersInDiscoveryOrder) {
    Ads& ads = MakeAds({Fake(Advertiser::AdMob), Fake(Advertiser::FBAd)});
    // The factories have to be in place before the first frame, because start-up reads them there.
    // Their order here matches the provider order, AdMob first, which the interstitial case
    // depends on.
    ads.ParamFactories.push_back({Advertiser::AdMob, [] {
                                      AdSdkParam p;
                                      p.Units[AdPlacement::Interstitial] = {"empty-1", "empty-2"};
                                      p.Units[AdPlacement::Coin] = {"reward-1"};
                                      p.Units[AdPlacement::Revive] = {"ready-1"};
                                      p.Units[AdPlacement::Banner] = {"hold-1"};
                                      return p;
                                  }});
    ads.ParamFactories.push_back({Advertiser::FBAd, [] {
                                      AdSdkParam p;
                                      p.Units[AdPlacement::Interstitial] = {"ready-fb"};
                                      return p;
                                  }});
    Frames(1);
    // Still starting: the chain is empty and the request fails.
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::Coin));
    // The first frame created the providers, whose Init waits one frame before it makes the units.
    // This second frame completes them.
    Frames(1);
    ASSERT_TRUE(Provider(ads, 0).IsInited);
    EXPECT_TRUE(ads.IsRewardedVideoReady(AdPlacement::Coin));
    // No factory lists units for this placement, so it stays not ready even with all providers
    // started.
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::Skip));

    struct Case {
        const char* name;
        RequestFn request;
        // Frames from the request to its callback, exact in both directions: nothing one frame
        // earlier, the outcome on this one. A walk that ends at its first unit takes 2, and each
        // unit that passes the task on adds 1, so empty-1, empty-2 and then ready-fb give 2 + 2 =
        // 4.
        int framesToOutcome;
        Outcome outcome;
    };
    const Case cases[] = {
        // Two units pass the task on, one frame each, before the other network's unit shows it.
        {"interstitial", kRequests[1].request, 4, {true, false, Advertiser::FBAd}},
        {"coin video",
         [](Ads& a, AdCallback cb) { a.ShowRewardedVideo(std::move(cb), AdPlacement::Coin); },
         2,
         {true, true, Advertiser::AdMob}},
        {"revive video closed early", kRequests[2].request, 2, {true, false, Advertiser::AdMob}},
        {"skip video, no units",
         [](Ads& a, AdCallback cb) { a.ShowRewardedVideo(std::move(cb), AdPlacement::Skip); },
         2,
         {false, false, Advertiser::None}},
    };
    for (const Case& c : cases) {
        std::vector<Outcome> outcomes;
        c.request(ads, Record(outcomes));
        Frames(c.framesToOutcome - 1);
        EXPECT_TRUE(outcomes.empty()) << c.name;
        Frames(1);
        EXPECT_EQ(outcomes, (std::vector<Outcome>{c.outcome})) << c.name;
        EXPECT_TRUE(ads.m_tasks.empty()) << c.name;
    }

    // A banner unit that keeps its task: the outcome comes one frame after the unit reports it.
    std::vector<Outcome> banner;
    ads.ShowBanner(Record(banner));
    Frames(3);
    AdUnit& unit = *Provider(ads, 0).Units[AdPlacement::Banner][0];
    // The "hold" unit stores its task in Show, so a null here means the walk has not reached it.
    // The assertion stops the test before the pointer is used.
    ASSERT_NE(unit.Task, nullptr);
    EXPECT_TRUE(banner.empty());
    unit.Task->OnFinished(Advertiser::AdMob, true, false);
    unit.Task->OnFinished(Advertiser::AdMob, false, false);  // a second outcome is ignored
    // OnFinished notes the result without running the callback, which waits for the next frame.
    // The first result wins: the later false does not replace the true.
    EXPECT_TRUE(banner.empty());
    Frames(1);
    EXPECT_EQ(banner, (std::vector<Outcome>{{true, false, Advertiser::AdMob}}));
    ads.HideBanner();
    // Hiding goes through to the unit itself, besides clearing the static flag.
    EXPECT_EQ(dynamic_cast<FakeBanner&>(unit).hides, 1);
}

// The exception must stay inside the task: it is logged, the task still leaves the list, and the
// next request works as usual. The show event follows the callback, so a throw skips it.
TEST_F(AdsRequestTest, AThrowingCallbackIsLoggedSkipsTheShownEventAndLaterRequestsGoOn) {
    settings.ShowDetailAdLog = true;
    MakeCatalogue();
    Ads& ads = MakeAds({Fake(Advertiser::AdMob)});
    ads.ParamFactories.push_back({Advertiser::AdMob, [] {
                                      AdSdkParam p;
                                      p.Units[AdPlacement::Interstitial] = {"ready-1"};
                                      return p;
                                  }});
    // One frame creates the provider and one lets it make its unit.
    Frames(2);
    engine::ScopedLogCapture log;
    ads.ShowInterstitial([](bool, bool, Advertiser) { throw std::runtime_error("screen went away"); });
    Frames(2);
    EXPECT_TRUE(log.Contains("[ads]AdTask callback failed: screen went away"));
    EXPECT_TRUE(ads.m_tasks.empty());
    EXPECT_EQ(DesignEvents("Ad:inter_show"), 0);

    std::vector<Outcome> outcomes;
    ads.ShowInterstitial(Record(outcomes));
    Frames(2);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, Advertiser::AdMob}}));
    // Clicks count requests, so both are in. Shows count the callbacks that returned, so just the
    // second one is.
    EXPECT_EQ(DesignEvents("Ad:inter_click"), 2);
    EXPECT_EQ(DesignEvents("Ad:inter_show"), 1);
}

// Each row builds a fresh scheduler and tells apart two effects: which providers exist, and
// whether start-up reached its end. Missing parameters leave the provider in the list but stop
// start-up, whereas switched-off ads or a disabled network give no provider and still let it
// finish.
TEST_F(AdsRequestTest, StartUpCreatesOnlyTheProvidersTheSettingsAllow) {
    struct Case {
        const char* name;
        bool enableAds;
        std::vector<Advertiser> disabled;
        bool withParams;
        size_t providers;
        bool pacingReset;  // start-up ran to its end
    };
    const Case cases[] = {
        {"all allowed", true, {}, true, 1, true},
        {"ads off", false, {}, true, 0, true},
        {"network disabled", true, {Advertiser::AdMob}, true, 0, true},
        {"no parameters", true, {}, false, 1, false},
    };
    for (const Case& c : cases) {
        // The fixture's settings object is shared by all rows, so the previous row's switches are
        // cleared before the new scheduler starts.
        settings = ThirdPartAsset{};
        settings.EnableAds = c.enableAds;
        settings.ProductDisabledAdvertisers = c.disabled;
        Ads& ads = MakeAds({Fake(Advertiser::AdMob)}, 2.f);
        if (c.withParams) ads.ParamFactories.push_back({Advertiser::AdMob, [] { return AdSdkParam{}; }});
        engine::ScopedLogCapture log;
        Frames(1);
        EXPECT_EQ(ads.m_providers.size(), c.providers) << c.name;
        EXPECT_EQ(log.Contains("未配置参数"), !c.withParams) << c.name;
        // Passes the 2 second interval given to MakeAds, so a running schedule has had time to log
        // its first round.
        Seconds(2.5f);
        EXPECT_EQ(log.Contains("LoadIfNoAdsSchedule"), c.pacingReset) << c.name;
        // The start time stays at a huge value until start-up finishes, which is how the row
        // without parameters is recognised.
        EXPECT_EQ(ads.m_startTime < 1e30f, c.pacingReset) << c.name;
        std::vector<Outcome> outcomes;
        ads.ShowRewardedVideo(Record(outcomes), AdPlacement::Coin);
        Frames(2);
        // Even the allowed network fails here, because its parameters hold no units.
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, Advertiser::None}})) << c.name;
        // The old scheduler must be gone before the next row, since a second one would destroy
        // itself while Instance is set. Destruction takes effect in the following frame.
        engine::Destroy(&ads.Object());
        Frames(1);
        EXPECT_EQ(Ads::Instance, nullptr);
    }
}

TEST_F(AdsRequestTest, ASecondSchedulerDestroysItselfAndTheFirstStays) {
    Ads& first = MakeAds();
    EXPECT_EQ(Ads::Instance, &first);
    EXPECT_EQ(ThirdPartAsset::Instance, &settings);
    Ads& second = MakeAds();
    // Checked before the next frame, which removes the object and leaves this reference invalid.
    EXPECT_TRUE(second.Object().IsMarkedForDestruction());
    Frames(1);
    // The duplicate's destruction must not clear the static pointers that belong to the first.
    EXPECT_EQ(Ads::Instance, &first);
    EXPECT_EQ(ThirdPartAsset::Instance, &settings);
}

TEST_F(AdsRequestTest, ProvidersHearOfTheSchedulersDestruction) {
    Ads& ads = MakeAds({Fake(Advertiser::AdMob), Fake(Advertiser::FBAd)});
    ads.ParamFactories.push_back({Advertiser::AdMob, [] { return AdSdkParam{}; }});
    ads.ParamFactories.push_back({Advertiser::FBAd, [] { return AdSdkParam{}; }});
    Frames(1);
    ASSERT_EQ(ads.m_providers.size(), 2u);
    // The counter is static and carries over from earlier tests, so the test compares differences.
    // The providers' own counters cannot be read once the scheduler has taken them down.
    const int before = FakeProvider::destroyedTotal;
    engine::Destroy(&ads.Object());
    // Destroy only marks the object, and the providers are told in the next frame.
    EXPECT_EQ(FakeProvider::destroyedTotal, before);
    Frames(1);
    EXPECT_EQ(FakeProvider::destroyedTotal, before + 2);
    EXPECT_EQ(Ads::Instance, nullptr);
    EXPECT_EQ(ThirdPartAsset::Instance, nullptr);
}

}  // namespace
}  // namespace adstest
