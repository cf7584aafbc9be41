/*
 * Runs the banner request loop and the banner area's sizing against a scripted ad network, frame
 * by frame at 60 Hz. Build sets up the chosen kind of network and the two banner objects; the
 * provider hands its slot back to the fixture once it has started, and the tests then steer
 * whether that slot fills. Requests are counted through a log sink that matches the line
 * "ShowBanner", so the timing tests depend on that exact text. Times are checked as frame counts,
 * with a few frames of slack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "ads/AdProvider.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/BannerAd.h"
#include "ads/ThirdPartAsset.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "support/Frames.h"
#include "ui/UIBanner.h"

namespace {

using engine::testing::FramesIn;

using engine::SceneObject;

// A banner slot that fills at once when told to, else passes the request on.
class BannerSlot : public AdBannerUnit {
public:
    explicit BannerSlot(Advertiser network) : network_(network) {}
    bool fills = false;
    int hides = 0;
    // Answers inside the call: the task either succeeds for this network or moves on to its next
    // candidate.
    void Show(AdTask* task) override {
        if (fills) {
            task->OnAdCompletedSuccess(network_);
        } else {
            task->Next();
        }
    }
    void Hide() override { ++hides; }

private:
    Advertiser network_;
};

class BannerProvider : public AdProvider {
public:
    // `slot` is a reference to the fixture's pointer, which stays null until Init has run to its
    // end.
    BannerProvider(::Advertiser network, bool starts, BannerSlot*& slot)
        : network_(network), starts_(starts), slot_(slot) {}
    ::Advertiser Advertiser() const override { return network_; }
    engine::Routine Init(AdSdkParam) override {
        if (!starts_) co_return;  // still starting, for the whole test
        auto unit = std::make_unique<BannerSlot>(network_);
        unit->Init("Banner", this);
        // Taken before the move below, after which `unit` is empty and Units owns the slot.
        slot_ = unit.get();
        Units[AdPlacement::Banner].push_back(std::move(unit));
        IsInited = true;
    }

private:
    ::Advertiser network_;
    bool starts_;
    BannerSlot*& slot_;
};

// None: a scheduler without providers; NoScheduler: no scheduler at all.
enum class Network { NoScheduler, None, Starting, Unfilled, TopOn, EngineAd };

class BannerTest : public ::testing::Test {
protected:
    BannerTest() {
        engine::Log::SetConsole(false);
        auto service = std::make_unique<sdk::analytics::LocalAnalytics>();
        // Kept as a plain pointer because Install takes over the ownership; it is valid until the
        // destructor installs null.
        analytics = service.get();
        sdk::analytics::Install(std::move(service));
        // The whole line must match, so other banner messages do not raise the count.
        sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            if (line == "ShowBanner") {
                ++requests;
                lastRequestFrame = engine::Time::FrameCount();
            }
        });
    }
    ~BannerTest() override {
        // The sink's lambda captures this fixture, so it has to go before the members it writes to
        // are destroyed.
        engine::Log::RemoveSink(sink);
        sdk::analytics::Install(nullptr);
        engine::Log::SetConsole(true);
    }

    void Build(Network network, ThirdPartAsset* asset = nullptr) {
        engine::BuildScope scope(rt);
        if (network != Network::NoScheduler) {
            ads = &SceneObject::Create("Ads").AddComponent<Ads>();
            ads->ThirdPartAsset = asset;
        }
        if (network != Network::NoScheduler && network != Network::None) {
            ads->ParamFactories.push_back({Advertiser::EngineAd, [] { return AdSdkParam{}; }});
            const Advertiser who = network == Network::EngineAd ? Advertiser::EngineAd : Advertiser::TopOn;
            const bool starts = network != Network::Starting;
            ads->ProviderKinds.push_back(
                [this, who, starts] { return std::make_unique<BannerProvider>(who, starts, slot); });
        }
        // Starting and Unfilled leave this false, so no banner ever fills for them.
        fills = network == Network::TopOn || network == Network::EngineAd;
        BuildBanner();
    }
    // The two banner objects, as the main scene holds them.
    UIBanner& BuildBanner() {
        // Overwritten by each call, unlike uiBanner below, which keeps the first sizer. A test
        // that builds a second set must save the first BannerAd itself.
        banner = &SceneObject::Create("BannerAd").AddComponent<BannerAd>();
        SceneObject& canvas = SceneObject::Create("BannerCanvas");
        canvas.AddComponent<engine::Canvas>();
        UIBanner& sizer = canvas.AddComponent<UIBanner>();
        SceneObject& area = SceneObject::Create("Banner", &canvas);
        area.Transform().anchorMin = {0.f, 0.f};
        area.Transform().anchorMax = {1.f, 0.f};
        area.Transform().sizeDelta = {0.f, 80.f};
        sizer.BannerCanvas = &canvas;
        sizer.Banner = &area.Transform();
        if (uiBanner == nullptr) uiBanner = &sizer;
        return sizer;
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            rt.Frame(engine::testing::kFrame);
            // The slot appears during some frame, when the provider starts, so the setting is
            // copied after each one. That is early enough, as the first request comes only after 3
            // s.
            if (slot != nullptr) slot->fills = fills;
        }
    }
    void Seconds(float seconds) { Frames(FramesIn(seconds)); }

    sdk::analytics::LocalAnalytics* analytics = nullptr;
    int sink = 0;
    int requests = 0;
    uint64_t lastRequestFrame = 0;
    bool fills = false;
    engine::Runtime rt;
    Ads* ads = nullptr;
    BannerSlot* slot = nullptr;
    BannerAd* banner = nullptr;
    UIBanner* uiBanner = nullptr;
};

class BannerRetryTest : public BannerTest, public ::testing::WithParamInterface<Network> {};

TEST_P(BannerRetryTest, RequestedThreeSecondsAfterStartThenEverySecondWhileNoBannerIsReady) {
    Build(GetParam());
    // 180 frames are 3 s at 60 Hz; the request may fall in either of the next two frames.
    Frames(180);
    EXPECT_EQ(requests, 0) << "not before 3 s";
    Frames(2);
    ASSERT_EQ(requests, 1);
    EXPECT_TRUE(banner->m_isRequiring);
    uint64_t previous = lastRequestFrame;
    for (int retry = 0; retry < 5; ++retry) {
        // Steps until the next request, with a limit of 120 frames so that a missing retry fails
        // the assertion below instead of looping forever. At retry 0 it waits for the second
        // request.
        for (int i = 0; i < 120 && requests == retry + 1; ++i) Frames();
        ASSERT_EQ(requests, retry + 2);
        // One second after the failure, which arrives a few frames after the request.
        EXPECT_GE(lastRequestFrame - previous, 60u);
        EXPECT_LE(lastRequestFrame - previous, 65u);
        previous = lastRequestFrame;
    }
    EXPECT_EQ(BannerAd::Instance, banner);
}

INSTANTIATE_TEST_SUITE_P(NoBanner, BannerRetryTest,
                         ::testing::Values(Network::None, Network::Starting, Network::Unfilled));

TEST_F(BannerTest, AShownBannerIsLeftToItsNetwork) {
    Build(Network::TopOn);
    // 3.2 s is 192 frames, just past the first request at about frame 181.
    Seconds(3.2f);
    ASSERT_EQ(requests, 1);
    EXPECT_FALSE(banner->m_isRequiring);
    Seconds(60.f);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(slot->hides, 0);
}

TEST_F(BannerTest, AnEngineAdBannerIsRefreshedEveryFortySecondsWhenAllowed) {
    Build(Network::EngineAd);
    Seconds(3.2f);
    ASSERT_EQ(requests, 1);
    // The banner is shown at about 3 s, so its refresh is due at about 43 s. This step ends at
    // 42.7 s, before it, and the next one at 43.3 s, after it.
    Seconds(39.5f);
    EXPECT_EQ(slot->hides, 0);
    Seconds(0.6f);
    EXPECT_EQ(slot->hides, 1);
    // Hiding and asking again are separate steps, and at this point only the first has happened.
    EXPECT_EQ(requests, 1);
    Seconds(0.6f);
    EXPECT_EQ(requests, 2) << "requested again 0.5 s after hiding";

    banner->SetCanShow(false);
    // Longer than the 40 s period, so a refresh falls due while showing is not allowed.
    Seconds(45.f);
    EXPECT_EQ(slot->hides, 1) << "held back";
    banner->SetCanShow(true);
    // The overdue refresh comes within about a second of being allowed again, not after another 40
    // s.
    Seconds(1.1f);
    EXPECT_EQ(slot->hides, 2);
}

TEST_F(BannerTest, ShowAdOffAtTheFirstFrameMeansNoBannerThisRun) {
    // Has to be in place before the first frame, when the switch is read. Turning it on later,
    // below, changes nothing, though 10 s is well past the usual first request.
    ASSERT_TRUE(analytics->SetRemoteSettings(engine::Json{{"show_ad", "0"}}, "test"));
    Build(Network::TopOn);
    Seconds(10.f);
    ASSERT_TRUE(analytics->SetRemoteSettings(engine::Json{{"show_ad", "1"}}, "test"));
    Seconds(10.f);
    EXPECT_EQ(requests, 0);
}

TEST_F(BannerTest, BothSurviveSceneLoadsAndLaterCopiesRemoveThemselves) {
    Build(Network::Unfilled);
    UIBanner* second = nullptr;
    BannerAd* secondAd = nullptr;
    rt.Scenes().RegisterScene("Later", [&](engine::Scene&) {
        second = &BuildBanner();
        // BuildBanner has just pointed `banner` at the new copy, so this picks up the second one.
        secondAd = banner;
    });
    rt.Scenes().RegisterScene("Empty", [](engine::Scene&) {});
    // Saved before the Later scene replaces `banner`.
    BannerAd* first = banner;
    // An empty scene comes first to show that both objects outlive a load which creates no banner
    // of its own.
    rt.Scenes().LoadScene("Empty");
    Frames();
    rt.Scenes().LoadScene("Later");
    ASSERT_NE(second, nullptr);
    // Checked before a frame runs: the copies are marked during the load, and the next frame
    // removes them.
    EXPECT_TRUE(secondAd->Object().IsMarkedForDestruction());
    EXPECT_TRUE(second->BannerCanvas->IsMarkedForDestruction());
    Frames();
    EXPECT_EQ(BannerAd::Instance, first);
    EXPECT_EQ(UIBanner::Instance, uiBanner);
    EXPECT_EQ(rt.Scenes().FindObject("/BannerAd"), &first->Object());
    EXPECT_EQ(rt.Scenes().FindObject("/BannerCanvas"), uiBanner->BannerCanvas);
    Seconds(3.2f);
    EXPECT_EQ(requests, 1) << "one banner series";
}

struct AreaCase {
    const char* name;
    float assetHeight;
    float top;
    float bottom;
    float height;
};

class BannerAreaTest : public BannerTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(BannerAreaTest, HeightIsTheAssetsBannerHeightPlusTheMarginsWithItsLowerEdgeOnTheBottom) {
    const AreaCase& c = GetParam();
    ThirdPartAsset asset;
    asset.BannerHeight = c.assetHeight;
    asset.BannerTopMargin = c.top;
    asset.BannerBottomMargin = c.bottom;
    Build(Network::Unfilled, &asset);
    engine::RectTransform& area = *uiBanner->Banner;
    Frames();
    EXPECT_FLOAT_EQ(area.Size().y, 80.f) << "sized one frame after the first";
    Frames();
    EXPECT_FLOAT_EQ(asset.BannerHeight, c.assetHeight) << "the asset's own setting stands";
    EXPECT_FLOAT_EQ(area.Size().y, c.height);
    EXPECT_FLOAT_EQ(area.Size().x, 720.f);
    EXPECT_FLOAT_EQ(area.anchoredPosition.x, 0.f);
    // The position is that of the area's centre, so half the height puts the lower edge at 0. For
    // the first case, 70 high, it is 35.
    EXPECT_FLOAT_EQ(area.anchoredPosition.y, c.height * 0.5f);
    EXPECT_FLOAT_EQ(area.WorldRect().Min().y, 0.f);
    EXPECT_FLOAT_EQ(area.WorldRect().Max().y, c.height);
}

// The expected height is the sum of the three settings: 50 + 10 + 10 = 70, 90 + 10 + 10 = 110 and
// 35 + 5 + 0 = 40.
INSTANTIATE_TEST_SUITE_P(Areas, BannerAreaTest,
                         ::testing::Values(AreaCase{"Defaults", 50.f, 10.f, 10.f, 70.f},
                                           AreaCase{"TallAsset", 90.f, 10.f, 10.f, 110.f},
                                           AreaCase{"OtherMargins", 35.f, 5.f, 0.f, 40.f}),
                         [](const ::testing::TestParamInfo<AreaCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(BannerTest, WithoutSchedulerTheRequestsFailQuietlyAndTheAreaUsesNewAssetMargins) {
    engine::ScopedLogCapture log;
    Build(Network::NoScheduler);
    Frames(2);
    // The same 70 as the Defaults case above, reached here without any asset passed in.
    EXPECT_FLOAT_EQ(uiBanner->Banner->Size().y, 70.f);
    Seconds(3.1f);
    EXPECT_TRUE(log.Contains("BannerAd: no ad scheduler"));
    EXPECT_FALSE(banner->m_isRequiring);
    EXPECT_TRUE(banner->IsInvoking("Require")) << "asks again a second later";
}

TEST_F(BannerTest, AnInactiveAreaIsNotSizedAndShowHideSwitchIt) {
    Build(Network::NoScheduler);
    uiBanner->Hide();
    Frames(3);
    // Still the 80 that BuildBanner gave it, because the area was hidden before the frame that
    // would have sized it.
    EXPECT_FLOAT_EQ(uiBanner->Banner->Size().y, 80.f);
    EXPECT_FALSE(uiBanner->Banner->Owner().ActiveSelf());
    uiBanner->Show();
    EXPECT_TRUE(uiBanner->Banner->Owner().ActiveSelf());
    // The sizing is asked for again here and has taken effect after one frame.
    uiBanner->ResetSize();
    Frames();
    EXPECT_FLOAT_EQ(uiBanner->Banner->Size().y, 70.f);
    EXPECT_FLOAT_EQ(UIBanner::GetDeviceScale(), 1.f);
}

}  // namespace
