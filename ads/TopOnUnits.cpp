#include "ads/TopOnUnits.h"

#include <string_view>

#include "ads/AdTask.h"
#include "engine/core/Log.h"
#include "sdk/device/DeviceInfo.h"

namespace {

namespace med = sdk::admediation;

// The SDK's callbacks reach every unit of a kind, and each echoes them: debug lines, as the SDK itself says
// what happened in one information line.
void LogId(std::string_view text, const std::string& placementId) {
    engine::Log::Debug(std::string(text) + placementId);
}

void LogError(std::string_view text, const std::string& placementId, const med::AdError& error,
              std::string_view codeLabel = "--code:") {
    engine::Log::Debug(std::string(text) + placementId + std::string(codeLabel) + error.code +
                       "--msg:" + error.message);
}

// The per-source events are only logged.
void SubscribeSources(med::SourceEvents& sources, std::vector<med::Subscription>& out) {
    const auto line = [](const char* text) {
        return [text](const std::string&, const std::string&) { engine::Log::Debug(text); };
    };
    out.push_back(sources.startLoading.Subscribe(line("Developer startLoadingADSource------")));
    out.push_back(sources.finishLoading.Subscribe(line("Developer finishLoadingADSource------")));
    out.push_back(sources.failToLoad.Subscribe(line("Developer failToLoadADSource------")));
    out.push_back(sources.startBidding.Subscribe(line("Developer startBiddingADSource------")));
    out.push_back(sources.finishBidding.Subscribe(line("Developer finishBiddingADSource------")));
    out.push_back(sources.failBidding.Subscribe(line("Developer failBiddingADSource------")));
}

// The task this unit shows for, taken (the unit goes idle) when the event is its own.
AdTask* TakeTask(AdUnit& unit, const std::string& placementId) {
    if (placementId != unit.UnitId || unit.Task == nullptr) return nullptr;
    AdTask* task = unit.Task;
    unit.Task = nullptr;
    return task;
}

// A full-screen unit already showing an advert for one request cannot take another: the second would
// replace the first as the one its outcome goes to, and the first would never hear. The newcomer moves
// on to the next unit (or to "nothing shown").
bool HandedOnWhileBusy(AdUnit& unit, AdTask* task, const char* kind) {
    if (unit.Task == nullptr || unit.Task == task) return false;
    engine::Log::Info(std::string(kind) + ":Busy");
    task->Next();
    return true;
}

}  // namespace

// ---- banner

void TopOnBanner::Init(std::string unitId, ::AdProvider* provider) {
    AdUnit::Init(std::move(unitId), provider);
    RegiserEvent();
    const int width = static_cast<int>(sdk::device::ScreenSize().x);
    med::BannerLoadOptions options;
    options.width = width;
    options.height = 150;
    options.adaptiveWidth = width;
    options.adaptiveOrientation = med::BannerOrientation::Portrait;
    med::Sdk().Banner().LoadBanner(UnitId, options);
}

void TopOnBanner::RegiserEvent() {
    med::BannerEvents& events = med::Sdk().Banner().Events;
    subscriptions_.push_back(events.impression.Subscribe([this](const std::string& id) { onAdImpress(id); }));
    subscriptions_.push_back(events.loadFailed.Subscribe(
        [this](const std::string& id, const med::AdError& error) { onAdLoadFail(id, error); }));
    subscriptions_.push_back(
        events.refreshed.Subscribe([this](const std::string& id) { onAdAutoRefresh(id); }));
    subscriptions_.push_back(events.refreshFailed.Subscribe(
        [this](const std::string& id, const med::AdError& error) { onAdAutoRefreshFail(id, error); }));
    subscriptions_.push_back(events.clicked.Subscribe([this](const std::string& id) { onAdClick(id); }));
    subscriptions_.push_back(events.closed.Subscribe([this](const std::string& id) { onAdClose(id); }));
    subscriptions_.push_back(events.loaded.Subscribe([this](const std::string& id) { onAdLoad(id); }));
    SubscribeSources(events.sources, subscriptions_);
}

bool TopOnBanner::IsReady() {
    med::Sdk().Banner().CheckBannerStatus(UnitId);
    return true;
}

void TopOnBanner::Show(AdTask* task) {
    if (IsReady()) {
        Task = task;
        med::Sdk().Banner().ShowBanner(UnitId, med::BannerPosition::Bottom);
        return;
    }
    Task = nullptr;
    task->Next();
}

void TopOnBanner::Hide() {
    med::Sdk().Banner().HideBanner(UnitId);
}

void TopOnBanner::onAdImpress(const std::string& placementId) {
    LogId("Developer callback onAdImpress :", placementId);
    if (AdTask* task = TakeTask(*this, placementId)) task->OnFinished(Advertiser::TopOn, true, false);
}

void TopOnBanner::onAdLoadFail(const std::string& placementId, const med::AdError& error) {
    LogError("Developer callback onAdLoadFail : : ", placementId, error);
    if (AdTask* task = TakeTask(*this, placementId)) task->Next();
}

void TopOnBanner::onAdAutoRefresh(const std::string& placementId) {
    LogId("Developer callback onAdAutoRefresh :", placementId);
}

void TopOnBanner::onAdAutoRefreshFail(const std::string& placementId, const med::AdError& /*error*/) {
    LogId("Developer callback onAdAutoRefreshFail : ", placementId);
}

void TopOnBanner::onAdClick(const std::string& placementId) {
    LogId("Developer callback onAdClick :", placementId);
}

void TopOnBanner::onAdClose(const std::string& placementId) {
    LogId("Developer callback onAdClose :", placementId);
}

void TopOnBanner::onAdLoad(const std::string& placementId) {
    LogId("Developer callback onAdLoad :", placementId);
}

void TopOnBanner::onAdCloseButtonTapped(const std::string& placementId) {
    LogId("Developer callback onAdCloseButtonTapped :", placementId);
}

// ---- interstitial

void TopOnInterstitial::Init(std::string unitId, ::AdProvider* provider) {
    AdUnit::Init(std::move(unitId), provider);
    RegiserEvent();
    med::Sdk().Interstitial().AddAutoLoadPlacements({UnitId});
}

void TopOnInterstitial::RegiserEvent() {
    med::InterstitialEvents& events = med::Sdk().Interstitial().Events;
    const auto failure = [this](void (TopOnInterstitial::*handler)(const std::string&, const med::AdError&)) {
        return [this, handler](const std::string& id, const med::AdError& error) {
            (this->*handler)(id, error);
        };
    };
    const auto plain = [this](void (TopOnInterstitial::*handler)(const std::string&)) {
        return [this, handler](const std::string& id) { (this->*handler)(id); };
    };
    subscriptions_.push_back(events.closed.Subscribe(plain(&TopOnInterstitial::onAdClose)));
    subscriptions_.push_back(events.showFailed.Subscribe(failure(&TopOnInterstitial::onAdShowFailure)));
    subscriptions_.push_back(events.videoFailed.Subscribe(failure(&TopOnInterstitial::onAdVideoFailure)));
    subscriptions_.push_back(events.loadFailed.Subscribe(failure(&TopOnInterstitial::onAdLoadFailure)));
    subscriptions_.push_back(events.clicked.Subscribe(plain(&TopOnInterstitial::onAdClick)));
    subscriptions_.push_back(events.loaded.Subscribe(plain(&TopOnInterstitial::onAdLoad)));
    subscriptions_.push_back(events.shown.Subscribe(plain(&TopOnInterstitial::onAdShow)));
    subscriptions_.push_back(events.videoStarted.Subscribe(plain(&TopOnInterstitial::onAdVideoStart)));
    subscriptions_.push_back(events.videoEnded.Subscribe(plain(&TopOnInterstitial::onAdVideoEnd)));
    SubscribeSources(events.sources, subscriptions_);
}

bool TopOnInterstitial::IsReady() {
    return med::Sdk().Interstitial().IsReady(UnitId);
}

void TopOnInterstitial::Show(AdTask* task) {
    if (HandedOnWhileBusy(*this, task, "TopOnInterstitial")) return;
    if (IsReady()) {
        engine::Log::Info("TopOnInterstitial:Show");
        Task = task;
        med::Sdk().Interstitial().Show(UnitId);
        return;
    }
    engine::Log::Info("TopOnInterstitial:Next");
    Task = nullptr;
    task->Next();
}

void TopOnInterstitial::onAdClose(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdClose :", placementId);
    if (AdTask* task = TakeTask(*this, placementId)) task->OnFinished(Advertiser::TopOn, true, false);
}

void TopOnInterstitial::onAdShowFailure(const std::string& placementId, const med::AdError& /*error*/) {
    LogId("Developer callback onInterstitialAdFailedToShow :", placementId);
    if (AdTask* task = TakeTask(*this, placementId)) task->Next();
}

void TopOnInterstitial::onAdVideoFailure(const std::string& placementId, const med::AdError& error) {
    LogError("Developer callback onInterstitialAdFailedToPlayVideo :", placementId, error);
    if (AdTask* task = TakeTask(*this, placementId)) task->Next();
}

void TopOnInterstitial::onAdLoadFailure(const std::string& placementId, const med::AdError& error) {
    LogError("Developer callback onInterstitialAdLoadFail :", placementId, error, "--erg.code:");
}

void TopOnInterstitial::onAdClick(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdClick :", placementId);
}

void TopOnInterstitial::onAdLoad(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdLoad :", placementId);
}

void TopOnInterstitial::onAdShow(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdShow :", placementId);
}

void TopOnInterstitial::onAdVideoStart(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdStartPlayingVideo :", placementId);
}

void TopOnInterstitial::onAdVideoEnd(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdEndPlayingVideo :", placementId);
}

// ---- rewarded video

void TopOnRewardedVideo::Init(std::string unitId, ::AdProvider* provider) {
    AdUnit::Init(std::move(unitId), provider);
    RegiserEvent();
    med::Sdk().RewardedVideo().AddAutoLoadPlacements({UnitId});
}

void TopOnRewardedVideo::RegiserEvent() {
    med::RewardedVideoEvents& events = med::Sdk().RewardedVideo().Events;
    const auto failure =
        [this](void (TopOnRewardedVideo::*handler)(const std::string&, const med::AdError&)) {
            return [this, handler](const std::string& id, const med::AdError& error) {
                (this->*handler)(id, error);
            };
        };
    const auto plain = [this](void (TopOnRewardedVideo::*handler)(const std::string&)) {
        return [this, handler](const std::string& id) { (this->*handler)(id); };
    };
    subscriptions_.push_back(
        events.closed.Subscribe([this](const std::string& id, bool rewarded) { onAdClose(id, rewarded); }));
    subscriptions_.push_back(
        events.videoFailed.Subscribe(failure(&TopOnRewardedVideo::onRewardedVideoAdAgainPlayFail)));
    subscriptions_.push_back(events.loadFailed.Subscribe(failure(&TopOnRewardedVideo::onAdLoadFail)));
    subscriptions_.push_back(events.clicked.Subscribe(plain(&TopOnRewardedVideo::onAdClick)));
    subscriptions_.push_back(events.loaded.Subscribe(plain(&TopOnRewardedVideo::onAdLoad)));
    subscriptions_.push_back(
        events.videoStarted.Subscribe(plain(&TopOnRewardedVideo::onRewardedVideoAdAgainPlayStart)));
    subscriptions_.push_back(
        events.videoEnded.Subscribe(plain(&TopOnRewardedVideo::onRewardedVideoAdAgainPlayEnd)));
    SubscribeSources(events.sources, subscriptions_);
}

bool TopOnRewardedVideo::IsReady() {
    return med::Sdk().RewardedVideo().IsReady(UnitId);
}

void TopOnRewardedVideo::Show(AdTask* task) {
    if (HandedOnWhileBusy(*this, task, "TopOnRewardedVideo")) return;
    if (IsReady()) {
        Task = task;
        med::Sdk().RewardedVideo().Show(UnitId);
        return;
    }
    Task = nullptr;
    task->Next();
}

void TopOnRewardedVideo::onAdClose(const std::string& placementId, bool isRewarded) {
    LogId("Developer callback onInterstitialAdClose :", placementId);
    if (AdTask* task = TakeTask(*this, placementId)) task->OnFinished(Advertiser::TopOn, true, isRewarded);
}

void TopOnRewardedVideo::onRewardedVideoAdAgainPlayFail(const std::string& placementId,
                                                        const med::AdError& error) {
    LogError("Developer callback onInterstitialAdFailedToPlayVideo :", placementId, error);
    if (AdTask* task = TakeTask(*this, placementId)) task->Next();
}

void TopOnRewardedVideo::onAdLoadFail(const std::string& placementId, const med::AdError& error) {
    LogError("Developer callback onInterstitialAdLoadFail :", placementId, error, "--erg.code:");
}

void TopOnRewardedVideo::onAdClick(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdClick :", placementId);
}

void TopOnRewardedVideo::onAdLoad(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdLoad :", placementId);
}

void TopOnRewardedVideo::onRewardedVideoAdAgainPlayStart(const std::string& placementId) {
    LogId("Developer callback onRewardedVideoAdAgainPlayStart :", placementId);
}

void TopOnRewardedVideo::onRewardedVideoAdAgainPlayEnd(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdEndPlayingVideo :", placementId);
}
