/*
 * Checks how the analytics, attribution and social SDK objects of the main scene start together.
 * Start creates the four objects, frames let the delayed starts finish, and the results are read
 * from the call lists and events of the local services. EndRun removes the objects and the static
 * service state but leaves the preferences, so a second Start within one test behaves like a later
 * launch of the same install. The social SDK has to be installed before each Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/Analysis.h"
#include "analytics/AttributionScript.h"
#include "analytics/GAWrapper.h"
#include "analytics/IOSScript.h"
#include "core/Game.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/social/LocalSocialSdk.h"
#include "support/Frames.h"

namespace {

using engine::testing::kFrame;
using engine::testing::RunFrames;

// Well formed by the attribution SDK's own check: the first test expects exactly that remark in
// the call list.
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// The start-up objects of the main scene, made and unmade as a run would, over one preferences store.
class AnalyticsStartupTest : public ::testing::Test {
protected:
    // The attribution calls and the Game services are global state that outlives a test. Without
    // clearing both, one test would see the calls of the one before, and its Analysis would find
    // the services already started.
    void SetUp() override {
        auto service = std::make_unique<sdk::analytics::LocalAnalytics>();
        analytics = service.get();
        sdk::analytics::Install(std::move(service));
        sdk::attribution::ClearCalls();
        GGame::Game::ForgetServices();
    }
    void TearDown() override {
        sdk::social::Install(nullptr);
        sdk::analytics::Install(nullptr);
    }
    // The reference is good until the next InstallSocial or the end of the test. Configure the SDK
    // through the argument, since Analysis starts it as soon as Start creates that object.
    sdk::social::LocalSocialSdk& InstallSocial(sdk::social::LocalSocialConfig config = {}) {
        auto sdk = std::make_unique<sdk::social::LocalSocialSdk>(config);
        social = sdk.get();
        sdk::social::Install(std::move(sdk));
        return *social;
    }
    // One run's start-up objects; the caller runs frames.
    void Start() {
        engine::SceneObject::Create("GAWrapper").AddComponent<GAWrapper>();
        engine::SceneObject::Create("Analysis").AddComponent<Analysis>();
        // The key is set once AddComponent has returned, so whatever the component runs inside
        // that call cannot see it yet. Reading the key belongs in a later step.
        engine::SceneObject::Create("AttributionScript").AddComponent<AttributionScript>().m_apiKey = kKey;
        engine::SceneObject::Create("IOSScript").AddComponent<IOSScript>();
    }
    // Objects that no longer exist are skipped. Destroy only marks an object, so one frame is run
    // to remove it, and the services are forgotten last so that the next Analysis is not taken for
    // a duplicate.
    void EndRun() {
        for (const char* path : {"/GAWrapper", "/Analysis", "/AttributionScript", "/IOSScript"})
            if (engine::SceneObject* object = rt.Scenes().FindObject(path)) engine::Destroy(object);
        rt.Frame(kFrame);
        GGame::Game::ForgetServices();
    }
    // The empty defaults let events without these fields, such as dimensions, pass through the
    // filter without an exception. The order of sending is kept.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> names;
        for (const engine::Json& event : analytics->Events())
            if (event.value("kind", "") == "design" && event.value("event", "").starts_with("attribution:"))
                names.push_back(event.value("event", ""));
        return names;
    }
    void Frames(int n) { RunFrames(rt, n); }

    engine::Runtime rt;
    sdk::analytics::LocalAnalytics* analytics = nullptr;
    sdk::social::LocalSocialSdk* social = nullptr;
};

// The "old" event belongs to the first launch only, while the plain one is sent on each. EndRun
// keeps the preferences, so the second Start finds the install already known and sends just
// attribution:connect. The SDK itself is connected once per run.
TEST_F(AnalyticsStartupTest, FirstStartOfAnInstallConnectsOldThenEveryStartConnects) {
    InstallSocial();
    Start();
    Frames(2);
    EXPECT_EQ(AttributionEvents(),
              (std::vector<std::string>{"attribution:connect_old", "attribution:connect"}));
    EXPECT_EQ(sdk::attribution::Calls(), (std::vector<std::string>{"GetInstance (key well formed)",
                                                                   "SetAppStoreType GooglePlay", "Connect"}));
    EndRun();

    analytics->ClearEvents();
    InstallSocial();
    Start();
    Frames(2);
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"attribution:connect"}));
}

TEST_F(AnalyticsStartupTest, EveryReturnFromTheBackgroundReportsTheMainPage) {
    InstallSocial();
    Start();
    Frames(3);
    // Drops the connect events of the start, so the two expected entries can come only from the
    // two returns.
    analytics->ClearEvents();
    for (int i = 0; i < 2; ++i) {
        AttributionScript::NotifyApplicationPause(true);
        AttributionScript::NotifyApplicationPause(false);
    }
    EXPECT_EQ(AttributionEvents(),
              (std::vector<std::string>{"attribution:mainpage", "attribution:mainpage"}));
}

// A second Analysis must notice the first, mark its own object for destruction and leave its
// wrapper list empty. The list of SDK calls staying at three shows that nothing was started again.
TEST_F(AnalyticsStartupTest, TheSocialSdkStartsOnceAndASecondAnalysisDestroysItself) {
    sdk::social::LocalSocialSdk& sdk = InstallSocial();
    Start();
    EXPECT_TRUE(GGame::Game::IsAnalysisInited());
    EXPECT_FALSE(sdk.IsInitialized()) << "the start completes on a later frame, never inside Init";
    Frames(30);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.Calls(),
              (std::vector<std::string>{"Init", "ActivateApp", "SetAdvertiserTrackingEnabled true"}));

    Analysis& second = engine::SceneObject::Create("Analysis2").AddComponent<Analysis>();
    // The object is only marked at this point, so `second` can still be read. The frames below
    // remove it, after which the reference must not be used.
    EXPECT_TRUE(second.Object().IsMarkedForDestruction());
    EXPECT_TRUE(second.list.empty());
    Frames(30);
    EXPECT_EQ(sdk.Calls().size(), 3u) << "no wrapper started twice";
}

// Trouble in the social SDK must not stop the rest of the start: analysis counts as started in
// every case and the reason goes to the log. An SDK that was already running is activated once,
// the other two not at all.
TEST_F(AnalyticsStartupTest, ASocialSdkThatFailsOrThrowsIsOnlyLogged) {
    struct Case {
        const char* name;
        sdk::social::LocalSocialConfig config;
        const char* logged;
    };
    sdk::social::LocalSocialConfig fails;
    fails.startSucceeds = false;
    sdk::social::LocalSocialConfig throws;
    throws.throwMessage = "no app id in the manifest";
    sdk::social::LocalSocialConfig started;
    started.alreadyStarted = true;
    const Case cases[] = {{"fails", fails, "social SDK failed to start"},
                          {"throws", throws, "no app id in the manifest"},
                          {"already started", started, "SetAdvertiserTrackingEnabled true"}};
    for (const Case& c : cases) {
        sdk::social::LocalSocialSdk& sdk = InstallSocial(c.config);
        engine::ScopedLogCapture log;
        Start();
        Frames(30);
        EXPECT_TRUE(GGame::Game::IsAnalysisInited()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.Text();
        EXPECT_EQ(sdk.ActivationCount(), c.config.alreadyStarted ? 1 : 0) << c.name;
        // Needed between cases, or the next Analysis would destroy itself as a duplicate and never
        // reach its SDK.
        EndRun();
    }
}

// Reading goes on after a fault, so one pass reports all three: a negative delay, a string where a
// bool belongs and an unknown field. The result is false, and the faulty fields keep 0.3 and true.
TEST(SocialSdkConfigTest, FaultsNameTheFieldAndKeepTheDefault) {
    engine::Runtime rt;
    sdk::social::LocalSocialConfig config;
    engine::ScopedLogCapture log;
    const engine::Json root =
        engine::Json::parse(R"({"start": {"delaySeconds": -1, "succeed": "no"}, "x": 1})");
    EXPECT_FALSE(config.Read(root, "social.json"));
    EXPECT_TRUE(log.Contains("social.json: field \"start.delaySeconds\""));
    EXPECT_TRUE(log.Contains("social.json: field \"start.succeed\""));
    EXPECT_TRUE(log.Contains("social.json: field \"x\""));
    EXPECT_TRUE(config.startSucceeds);
    EXPECT_DOUBLE_EQ(config.startDelaySeconds, 0.3);
}

}  // namespace
