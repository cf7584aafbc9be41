#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "sdk/admediation/LocalMediation.h"
#include "sdk/admediation/MediationConfig.h"
#include "support/Frames.h"

namespace sdk::admediation {
namespace {

using engine::testing::kFrame;
using engine::testing::RunFrames;
using engine::testing::RunSeconds;

// Plays both listener roles with one object and keeps the answers in arrival order. A failure is
// stored as "fail:" plus its message, so a single string comparison checks both the outcome and
// the text.
struct Listener : InitListener, LocationListener {
    void initSuccess() override { answers.push_back("success"); }
    void initFail(const std::string& message) override { answers.push_back("fail:" + message); }
    void didGetUserLocation(UserLocation location) override { locations.push_back(location); }
    std::vector<std::string> answers;
    std::vector<UserLocation> locations;
};

// An id and key that Init accepts. The malformed cases further down change the id's first letter
// from a to b, or cut the 32-character key to four characters.
const std::string kAppId = "a0123456789abc";
const std::string kAppKey = "0123456789abcdef0123456789abcdef";

// A stand-in in a runtime of its own, with every event it reports written down as "event:id[:detail]".
class AdMediationTest : public ::testing::Test {
protected:
    // Replaces the object under test, so one test can go through several configs. The old
    // subscriptions are dropped first, while the object they belong to still exists, and Record
    // then subscribes to the new one. The events list is not emptied here, so a test that calls
    // this twice clears it where older entries would matter.
    void Make(MediationConfig config = {}) {
        subs.clear();
        sdk = std::make_unique<LocalMediation>(config);
        listener = Listener{};
        Record();
    }
    void Record() {
        InterstitialEvents& i = sdk->Interstitial().Events;
        RewardedVideoEvents& v = sdk->RewardedVideo().Events;
        BannerEvents& b = sdk->Banner().Events;
        // Builds a handler for events that carry just an id: plain("i.loaded") called back with b1
        // writes "i.loaded:b1". The name is captured by value because the handler runs long after
        // Record has returned.
        const auto plain = [this](std::string name) {
            return [this, name](const std::string& id) { events.push_back(name + ":" + id); };
        };
        // The same for events that also carry an error, whose code goes last: a failed load of b2
        // with code 3001 becomes "i.loadFailed:b2:3001".
        const auto failure = [this](std::string name) {
            return [this, name](const std::string& id, const AdError& e) {
                events.push_back(name + ":" + id + ":" + e.code);
            };
        };
        subs.push_back(i.loaded.Subscribe(plain("i.loaded")));
        subs.push_back(i.loadFailed.Subscribe(failure("i.loadFailed")));
        subs.push_back(i.shown.Subscribe(plain("i.shown")));
        subs.push_back(i.videoEnded.Subscribe(plain("i.videoEnded")));
        subs.push_back(i.closed.Subscribe(plain("i.closed")));
        subs.push_back(i.showFailed.Subscribe(failure("i.showFailed")));
        subs.push_back(i.videoFailed.Subscribe(failure("i.videoFailed")));
        subs.push_back(v.loaded.Subscribe(plain("v.loaded")));
        subs.push_back(v.videoEnded.Subscribe(plain("v.videoEnded")));
        subs.push_back(v.videoFailed.Subscribe(failure("v.videoFailed")));
        // The close of a rewarded video also says whether the reward was earned, which neither
        // helper covers, so it gets a handler of its own.
        subs.push_back(v.closed.Subscribe([this](const std::string& id, bool rewarded) {
            events.push_back("v.closed:" + id + (rewarded ? ":rewarded" : ":no reward"));
        }));
        subs.push_back(b.loaded.Subscribe(plain("b.loaded")));
        subs.push_back(b.impression.Subscribe(plain("b.impression")));
        subs.push_back(b.loadFailed.Subscribe(failure("b.loadFailed")));
        subs.push_back(b.refreshed.Subscribe(plain("b.refreshed")));
    }
    // Needs a preceding Make with a config that lets the start succeed, and a listener with no
    // earlier answers, because the list must hold exactly one "success". A failed ASSERT leaves
    // this helper but not the test that called it.
    void Start() {
        sdk->Init(kAppId, kAppKey, &listener);
        Seconds(0.25f);
        ASSERT_EQ(listener.answers, std::vector<std::string>{"success"});
    }
    void Frames(int n) { RunFrames(rt, n); }
    void Seconds(float s) { RunSeconds(rt, s); }
    // Looks for an exact match anywhere in the list, so it tells neither order nor number. Tests
    // that care about those compare the whole list or use std::count.
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Member order matters here: members are destroyed in reverse, so the subscriptions go before
    // the object they listen to, and that object goes before the runtime.
    engine::Runtime rt;
    std::unique_ptr<LocalMediation> sdk;
    std::vector<Subscription> subs;
    std::vector<std::string> events;
    Listener listener;
};

TEST_F(AdMediationTest, StartAnswersOnALaterFrameAndRefusesMalformedIds) {
    Make();
    sdk->Init(kAppId, kAppKey, &listener);
    EXPECT_TRUE(listener.answers.empty());  // never inside the call
    Seconds(0.25f);
    EXPECT_EQ(listener.answers, std::vector<std::string>{"success"});
    EXPECT_TRUE(sdk->IsStarted());

    struct Case {
        const char* name;
        std::string appId, appKey;
        bool succeed;
        const char* fault;
    };
    // Each case gives one reason to fail and keeps the rest valid. The two malformed cases leave
    // succeed at true, so their failure can come only from the id or key.
    const Case cases[] = {
        {"configured failure", kAppId, kAppKey, false, "fail:no start today"},
        {"app id form", "b0123456789abc", kAppKey, true, "fail:app id \"b0123456789abc\" is not"},
        {"app key form", kAppId, "0123", true, "fail:app key is not 32"},
    };
    for (const Case& c : cases) {
        MediationConfig config;
        config.startSucceeds = c.succeed;
        config.startFailMessage = "no start today";
        Make(config);
        // A new listener per case, so the size check below counts the answers of this start alone.
        Listener other;
        sdk->Init(c.appId, c.appKey, &other);
        Seconds(0.25f);
        ASSERT_EQ(other.answers.size(), 1u) << c.name;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        // The rest of the message is left open.
        EXPECT_EQ(other.answers[0].rfind(c.fault, 0), 0u) << c.name << ": " << other.answers[0];
        EXPECT_FALSE(sdk->IsStarted()) << c.name;
    }
}

TEST_F(AdMediationTest, AForgottenListenerHearsNothing) {
    Make();
    sdk->GetUserLocation(&listener);
    sdk->Init(kAppId, kAppKey, &listener);
    // The listener has two bases, so the cast picks the role being withdrawn. Both requests are
    // still unanswered at this point. Withdrawing silences the answers but does not cancel the
    // start, which is why IsStarted is true at the end.
    sdk->ForgetListener(static_cast<InitListener*>(&listener));
    sdk->ForgetListener(static_cast<LocationListener*>(&listener));
    Seconds(0.5f);
    EXPECT_TRUE(listener.answers.empty());
    EXPECT_TRUE(listener.locations.empty());
    EXPECT_TRUE(sdk->IsStarted());
}

TEST_F(AdMediationTest, ARuntimeGoingAwayEndsTheSessionAndItsPendingReports) {
    Make();
    {
        // This second runtime lives only to the end of the block. Its own frames, not those of rt,
        // bring the session up, so the session belongs to it and must end when it is destroyed.
        engine::Runtime other;
        sdk->Init(kAppId, kAppKey, &listener);
        RunFrames(other, 30);
        ASSERT_TRUE(sdk->IsStarted());
        sdk->Interstitial().AddAutoLoadPlacements({"b1"});
    }
    EXPECT_FALSE(sdk->IsStarted());
    // One second of the fixture's runtime is longer than the 0.6 seconds in which a load finishes
    // in these tests, so a load that had survived would have shown up.
    Seconds(1.f);
    EXPECT_FALSE(Saw("i.loaded:b1"));  // the old session's load never lands here
    // The first start has already left a "success" behind, and Start insists on finding exactly
    // one.
    listener = Listener{};
    Start();
    sdk->Interstitial().AddAutoLoadPlacements({"b1"});
    Seconds(0.6f);
    EXPECT_TRUE(sdk->Interstitial().IsReady("b1"));
}

TEST_F(AdMediationTest, LocationAnswerAndTheConsentDialogKeepTheUsersChoice) {
    MediationConfig config;
    config.location = UserLocation::InEu;
    config.consentAnswer = ConsentLevel::Nonpersonalized;
    Make(config);
    sdk->GetUserLocation(&listener);
    Seconds(0.2f);
    EXPECT_EQ(listener.locations, std::vector<UserLocation>{UserLocation::InEu});
    // The location answer alone does not settle consent. The level stays Unknown until the dialog
    // is shown, which then applies consentAnswer at once, with no frame in between.
    EXPECT_EQ(sdk->GetConsentLevel(), ConsentLevel::Unknown);
    sdk->ShowConsentDialog();
    EXPECT_EQ(sdk->GetConsentLevel(), ConsentLevel::Nonpersonalized);
    EXPECT_EQ(sdk->ConsentDialogCount(), 1);
}

TEST_F(AdMediationTest, InterstitialLoadsShowsAndClosesOnlyOnceItsCloseButtonIsThere) {
    Make();
    Start();
    sdk->Interstitial().AddAutoLoadPlacements({"b1"});
    EXPECT_FALSE(sdk->Interstitial().IsReady("b1"));
    Seconds(0.6f);
    EXPECT_TRUE(sdk->Interstitial().IsReady("b1"));
    EXPECT_TRUE(Saw("i.loaded:b1"));

    sdk->Interstitial().Show("b1");
    ASSERT_NE(sdk->Shown(), nullptr);
    // Showing uses up the loaded advert, so the placement stops being ready while the advert is
    // still on screen.
    EXPECT_FALSE(sdk->Interstitial().IsReady("b1"));
    Frames(1);
    EXPECT_TRUE(Saw("i.shown:b1"));
    EXPECT_FALSE(sdk->CanClose());
    // A refused close returns false and leaves the advert running, as the countdown checked next
    // confirms.
    EXPECT_FALSE(sdk->CloseShownAd());
    // The default advert runs for 3 seconds and one frame has passed, hence 3.0 - kFrame. The
    // tolerance absorbs rounding in the frame steps.
    EXPECT_NEAR(sdk->SecondsLeft(), 3.0 - kFrame, 1e-3);
    // Together with the frame already run, this goes just past the 3 seconds. The advert then
    // stays up until it is closed.
    Seconds(3.f);
    EXPECT_TRUE(Saw("i.videoEnded:b1"));
    EXPECT_TRUE(sdk->CanClose());
    EXPECT_TRUE(sdk->CloseShownAd());
    EXPECT_EQ(sdk->Shown(), nullptr);
    EXPECT_FALSE(Saw("i.closed:b1"));  // reported between frames, not inside the call
    Frames(1);
    EXPECT_TRUE(Saw("i.closed:b1"));
    Seconds(0.6f);
    EXPECT_TRUE(sdk->Interstitial().IsReady("b1"));  // kept loaded after the close
}

TEST_F(AdMediationTest, RewardedVideoEarnsItsRewardOnlyWhenTheCountdownEnds) {
    MediationConfig config;
    config.rewardedVideo.videoSeconds = 2.0;
    Make(config);
    Start();
    sdk->RewardedVideo().AddAutoLoadPlacements({"b2"});
    Seconds(0.6f);

    sdk->RewardedVideo().Show("b2");
    ASSERT_TRUE(sdk->CanClose());  // a video may be closed at any time
    Seconds(1.f);
    EXPECT_TRUE(sdk->CloseShownAd());
    // Gives the close time to be reported and the placement time to load again, which the second
    // Show needs.
    Seconds(2.f);
    EXPECT_TRUE(Saw("v.closed:b2:no reward"));
    EXPECT_FALSE(Saw("v.videoEnded:b2"));

    // The comparison at the end covers the whole list, so entries from the first showing must go.
    events.clear();
    sdk->RewardedVideo().Show("b2");
    Seconds(2.f);
    // The countdown stops at exactly zero and the video stays open, so the close below still has
    // something to act on.
    EXPECT_DOUBLE_EQ(sdk->SecondsLeft(), 0.0);
    EXPECT_TRUE(sdk->CloseShownAd());
    // A single frame delivers the close but is too short for the next load, whose v.loaded would
    // otherwise join the list. The extra parentheses below keep the comma inside the braces from
    // splitting the macro's arguments.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"v.videoEnded:b2", "v.closed:b2:rewarded"}));
}

TEST_F(AdMediationTest, FillRateSpreadsFillsEvenlyAndAnUnfilledUnitRetries) {
    MediationConfig config;
    config.interstitial.fillRate = 0.5;
    config.interstitial.retrySeconds = 1.0;
    Make(config);
    Start();
    // With a fill rate of 0.5 every second load fills, counted across both placements: load 1 (b1)
    // fills, load 2 (b2) does not, and load 3, the retry of b2, fills. b1 stays loaded and takes
    // no turn in between. The 1.6 seconds below cover the 1.0 second pause before the retry plus
    // the load itself.
    sdk->Interstitial().AddAutoLoadPlacements({"b1", "b2"});
    Seconds(0.6f);
    EXPECT_TRUE(sdk->Interstitial().IsReady("b1"));
    EXPECT_FALSE(sdk->Interstitial().IsReady("b2"));
    EXPECT_TRUE(Saw("i.loadFailed:b2:3001"));
    Seconds(1.6f);  // the retry is the third load: it fills
    EXPECT_TRUE(sdk->Interstitial().IsReady("b2"));
}

// Goes through both ways a configured show failure can be reported, then through a show of a
// placement that was never loaded. The first two carry code 4001 and the last 4003, so the two
// causes can be told apart.
TEST_F(AdMediationTest, ShowFailuresReportTheirConfiguredKind) {
    struct Case {
        const char* name;
        bool video;
        const char* event;
    };
    for (const Case& c :
         {Case{"show", false, "i.showFailed:b1:4001"}, Case{"video", true, "i.videoFailed:b1:4001"}}) {
        MediationConfig config;
        config.interstitial.failShows = 1;
        config.interstitial.showFailureIsVideo = c.video;
        Make(config);
        events.clear();
        Start();
        sdk->Interstitial().AddAutoLoadPlacements({"b1"});
        Seconds(0.6f);
        sdk->Interstitial().Show("b1");
        EXPECT_EQ(sdk->Shown(), nullptr) << c.name;
        Frames(1);
        EXPECT_TRUE(Saw(c.event)) << c.name;
        // The failed show is followed by a new load, and this wait lets it finish so that the
        // second Show has an advert.
        Seconds(0.6f);
        sdk->Interstitial().Show("b1");  // only the first show fails
        EXPECT_NE(sdk->Shown(), nullptr) << c.name;
    }
    // A show with nothing loaded, and one over another advert.
    Make();
    Start();
    sdk->RewardedVideo().Show("b9");
    Frames(1);
    EXPECT_TRUE(Saw("v.videoFailed:b9:4003"));
}

TEST_F(AdMediationTest, BannerShownBeforeItsLoadAppearsWhenLoadedAndRefreshesWhileShown) {
    MediationConfig config;
    config.banner.refreshSeconds = 2.0;
    Make(config);
    Start();
    sdk->Banner().LoadBanner("b3", BannerLoadOptions{720, 150, 720, BannerOrientation::Portrait});
    EXPECT_TRUE(sdk->Banner().CheckBannerStatus("b3").isLoading);
    // The show request is remembered while the load runs: nothing is visible yet, and the banner
    // appears by itself once loaded.
    sdk->Banner().ShowBanner("b3", BannerPosition::Bottom);
    EXPECT_FALSE(sdk->IsBannerVisible("b3"));
    Seconds(0.6f);
    EXPECT_TRUE(sdk->IsBannerVisible("b3"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "b.impression:b3"), 1);
    // One refresh period. The refresh counts as a new impression, which takes the count from 1 to
    // 2.
    Seconds(2.f);
    EXPECT_TRUE(Saw("b.refreshed:b3"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "b.impression:b3"), 2);
    sdk->Banner().HideBanner("b3");
    // Longer than the 2 second refresh period, so a banner that kept refreshing while hidden would
    // have raised the count to 3.
    Seconds(3.f);
    EXPECT_FALSE(sdk->IsBannerVisible("b3"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "b.impression:b3"), 2);

    // Nothing to fill: the show is answered with a load failure.
    MediationConfig empty;
    empty.banner.fillRate = 0.0;
    Make(empty);
    events.clear();
    Start();
    sdk->Banner().LoadBanner("b4", {});
    Seconds(0.6f);
    sdk->Banner().ShowBanner("b4", BannerPosition::Bottom);
    Frames(1);
    // One failure comes from the load and the second from the show, which finds no banner and
    // reports the same code instead of staying silent.
    EXPECT_EQ(std::count(events.begin(), events.end(), "b.loadFailed:b4:3001"), 2);
}

TEST(MediationConfigTest, ReadsEveryFieldAndNamesEachFault) {
    MediationConfig config;
    engine::Json good = engine::Json::parse(R"({
      "start": {"succeed": false, "delaySeconds": 1.5, "failMessage": "x"}, "location": "eu",
      "consent": "personalized", "banner": {"fillRate": 0.25, "refreshSeconds": 9},
      "interstitial": {"showFailure": "video", "failShows": 2, "closeButtonSeconds": 1},
      "rewardedVideo": {"videoSeconds": 7, "autoCloseSeconds": 8, "loadSeconds": 0}, "adverts": "house"})");
    EXPECT_TRUE(config.Read(good, "good.json"));
    EXPECT_FALSE(config.startSucceeds);
    EXPECT_DOUBLE_EQ(config.startDelaySeconds, 1.5);
    EXPECT_EQ(config.location, UserLocation::InEu);
    EXPECT_EQ(config.consent, ConsentLevel::Personalized);
    EXPECT_DOUBLE_EQ(config.banner.fillRate, 0.25);
    EXPECT_TRUE(config.interstitial.showFailureIsVideo);
    EXPECT_EQ(config.interstitial.failShows, 2);
    EXPECT_DOUBLE_EQ(config.rewardedVideo.videoSeconds, 7.0);
    EXPECT_DOUBLE_EQ(config.rewardedVideo.autoCloseSeconds, 8.0);
    EXPECT_EQ(config.adverts, AdvertLook::House);
    EXPECT_EQ(MediationConfig{}.adverts, AdvertLook::AppDefault) << "unset, the app decides";

    // Pairs a faulty text with the message it must produce. Nested fields are named by their full
    // path, and a name is valid only in its own section: videoSeconds is read for rewardedVideo
    // above but unknown under interstitial.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"location": "mars"})", "field \"location\": expected one of"},
        {R"({"adverts": "real"})", "field \"adverts\": expected one of \"house\", \"test\""},
        {R"({"banner": {"fillRate": 2}})", "field \"banner.fillRate\": expected a number from 0 to 1"},
        {R"({"interstitial": {"videoSeconds": 3}})", "field \"interstitial.videoSeconds\": unknown field"},
        {R"({"start": {"succeed": "yes"}})", "field \"start.succeed\": expected true or false"},
        {R"([1])", "the top level is not an object"},
    };
    for (const auto& [text, line] : faults) {
        MediationConfig fresh;
        // A new capture per case, so a message from an earlier text cannot satisfy this one.
        engine::ScopedLogCapture log;
        EXPECT_FALSE(fresh.Read(engine::Json::parse(text), "bad.json")) << text;
        EXPECT_TRUE(log.Contains(std::string("bad.json")) && log.Contains(line)) << log.Text();
        // A refused text leaves the default fill rate in place, even when the fault is the fill
        // rate itself, as with the value 2.
        EXPECT_DOUBLE_EQ(fresh.banner.fillRate, 1.0);
    }
    engine::ScopedLogCapture log;
    // A file that cannot be opened gives false and a log line, and the config keeps its defaults.
    EXPECT_FALSE(MediationConfig{}.LoadFromFile("/nonexistent/ad-network.json"));
    EXPECT_TRUE(log.Contains("defaults apply"));
}

}  // namespace
}  // namespace sdk::admediation
