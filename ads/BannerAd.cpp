#include "ads/BannerAd.h"

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"

namespace {

constexpr float kFirstRequest = 3.f;  // seconds of game time after start
constexpr float kRetry = 1.f;
constexpr float kEngineRefresh = 40.f;
constexpr float kRequestAfterHide = 0.5f;

}  // namespace

void BannerAd::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive);
}

void BannerAd::Start() {
    if (Instance != this) return;  // a second copy on its way out
    // Read once: a later change of the remote switch does not bring the banner in this run.
    if (GAWrapper::ShowAd()) ScheduleRequire(kFirstRequest);
}

void BannerAd::OnDestroy() {
    *alive_ = false;
    engine::ReleaseSingleInstance(Instance, *this);
}

void BannerAd::ScheduleRequire(float delay) {
    Invoke("Require", delay, [this] { Require(); });
}

void BannerAd::Require() {
    m_isRequiring = true;
    if (Ads::Instance == nullptr) {
        // No scheduler is the same as no provider: keep asking, so a late scheduler still gets asked.
        if (!warnedNoScheduler_) engine::Log::Warning("BannerAd: no ad scheduler; the banner request fails");
        warnedNoScheduler_ = true;
        Callback(false, false, Advertiser::None);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    Ads::Instance->ShowBanner([this, alive](bool succ, bool reward, Advertiser ad) {
        const auto live = alive.lock();
        if (live && *live) Callback(succ, reward, ad);
    });
}

void BannerAd::Callback(bool succ, bool /*reward*/, Advertiser ad) {
    m_isRequiring = false;
    if (!succ) {
        CancelInvoke("Require");
        ScheduleRequire(kRetry);
        return;
    }
    // Other networks refresh their banner by themselves.
    if (ad == Advertiser::EngineAd)
        Invoke("RefreshEngineBanner", kEngineRefresh, [this] { RefreshEngineBanner(); });
}

void BannerAd::RefreshEngineBanner() {
    if (!m_canShow) {
        Invoke("RefreshEngineBanner", kRetry, [this] { RefreshEngineBanner(); });
        return;
    }
    if (Ads::Instance != nullptr) {
        Ads::Instance->HideBanner();
    } else {
        engine::Log::Warning("BannerAd: no ad scheduler to hide the banner");
    }
    ScheduleRequire(kRequestAfterHide);
}
