#pragma once
// A scheduler in a runtime with a moveable wall clock and a fresh analytics service, and a fake ad
// network whose units behave by their unit id.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdProvider.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/ThirdPartAsset.h"
#include "analytics/GAWrapper.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "sdk/admediation/AdMediation.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "support/Frames.h"

namespace adstest {

using engine::testing::RunFrames;
using engine::testing::RunSeconds;

// Unit ids: "ready..." shows at once and reports success, "reward..." also earns the reward,
// "hold..." shows and waits for the test, anything else is not ready and passes the task on.
template <class Kind>
class FakeUnit : public Kind {
public:
    bool IsReady() override {
        return this->UnitId.rfind("ready", 0) == 0 || this->UnitId.rfind("reward", 0) == 0;
    }
    void Show(AdTask* task) override {
        ++shows;
        if (this->UnitId.rfind("hold", 0) == 0) {
            this->Task = task;
            return;
        }
        if (!IsReady()) {
            task->Next();
            return;
        }
        task->OnFinished(this->AdProvider->Advertiser(), true, this->UnitId.rfind("reward", 0) == 0);
    }
    std::string Description() const override { return "Fake(" + this->UnitId + ")"; }
    int shows = 0;
};

class FakeBanner : public FakeUnit<AdBannerUnit> {
public:
    void Hide() override { ++hides; }
    int hides = 0;
};

// Starts after one frame and makes a unit per id of its parameters.
class FakeProvider : public AdProvider {
public:
    explicit FakeProvider(::Advertiser network) : network_(network) {}
    ::Advertiser Advertiser() const override { return network_; }
    engine::Routine Init(AdSdkParam param) override {
        IsIniting = true;
        co_await engine::WaitFrame{};
        for (const auto& [placement, ids] : param.Units) {
            for (const std::string& id : ids) {
                std::unique_ptr<AdUnit> unit;
                if (placement == AdPlacement::Banner) {
                    unit = std::make_unique<FakeBanner>();
                } else if (placement == AdPlacement::Interstitial) {
                    unit = std::make_unique<FakeUnit<AdInterstitialUnit>>();
                } else {
                    unit = std::make_unique<FakeUnit<AdRewardedVideoUnit>>();
                }
                unit->Init(id, this);
                Units[placement].push_back(std::move(unit));
            }
        }
        IsIniting = false;
        IsInited = true;
    }
    void OnDestroy() override {
        ++destroys;
        ++destroyedTotal;
    }
    void OnApplicationPause(bool pauseStatus) override { pauses.push_back(pauseStatus); }
    void LoadIfNoAds() override { ++polls; }

    std::vector<bool> pauses;
    int polls = 0;
    int destroys = 0;
    static inline int destroyedTotal = 0;  // outlives the providers, which go with the scheduler

private:
    ::Advertiser network_;
};

struct Outcome {
    bool isShowSucc = false;
    bool isRewarded = false;
    Advertiser ad = Advertiser::None;
    bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "(" << o.isShowSucc << ", " << o.isRewarded << ", " << ToString(o.ad) << ")";
}

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto service = std::make_unique<sdk::analytics::LocalAnalytics>();
        analytics = service.get();
        sdk::analytics::Install(std::move(service));
        auto manual =
            std::make_unique<engine::ManualClock>(engine::WallClock::TimePoint{std::chrono::hours(1000)});
        clock = manual.get();
        rt.SetClock(std::move(manual));
        sdk::admediation::Install(nullptr);
        sdk::remoteconfig::Install(nullptr);
        AdsRemoteConfig::isRemoteConfigInitialized = false;
        AdsRemoteConfig::dependencyStatus = sdk::remoteconfig::DependencyStatus::UnavailableOther;
        Ads::CanShowBanner = false;
    }

    // Builds the scheduler; its start-up runs in the next frame.
    Ads& MakeAds(std::vector<Ads::ProviderKind> kinds = {}, float scheduleInterval = 1800.f) {
        engine::BuildScope build(rt);
        engine::SceneObject& object = engine::SceneObject::Create("Ads");
        Ads& ads = object.AddComponent<Ads>();
        ads.ThirdPartAsset = &settings;
        ads.ScheduleInterval = scheduleInterval;
        ads.ProviderKinds = std::move(kinds);
        return ads;
    }
    // A fake network serving the given unit ids.
    static Ads::ProviderKind Fake(::Advertiser network) {
        return [network] { return std::make_unique<FakeProvider>(network); };
    }
    // The analytics catalogue, so that the scheduler's ad events are sent.
    void MakeCatalogue() {
        engine::SceneObject& object = engine::SceneObject::Create("GAWrapper");
        object.AddComponent<GAWrapper>();
    }
    FakeProvider& Provider(Ads& ads, size_t index = 0) {
        return dynamic_cast<FakeProvider&>(*ads.m_providers.at(index));
    }
    AdCallback Record(std::vector<Outcome>& into) {
        return [&into](bool succ, bool rewarded, Advertiser ad) { into.push_back({succ, rewarded, ad}); };
    }
    void Frames(int count) { RunFrames(rt, count); }
    void Seconds(float seconds) { RunSeconds(rt, seconds); }
    int DesignEvents(const std::string& name) const {
        int count = 0;
        for (const auto& e : analytics->Events())
            if (e.value("kind", "") == "design" && e.value("event", "") == name) ++count;
        return count;
    }

    ThirdPartAsset settings;  // outlives the runtime, which destroys the scheduler
    engine::Runtime rt;
    engine::ManualClock* clock = nullptr;
    sdk::analytics::LocalAnalytics* analytics = nullptr;
};

}  // namespace adstest
