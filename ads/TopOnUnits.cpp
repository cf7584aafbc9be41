/*
 * Turns a task's request to show an advert into SDK calls, and the SDK's later events back into an
 * outcome for that task. A request is either held in Task while the SDK shows the advert, or sent
 * on with Next when the unit cannot show. The outcome handlers take the task out of the unit
 * before reporting, so one request gets one answer even when several events follow it. Init has to
 * run before Show, since it stores the id, subscribes and starts the loading. A banner's task ends
 * at the impression, a full-screen advert's at the close.
 */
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

// For placement p1, code 7 and message "no fill" the line ends in "p1--code:7--msg:no fill"; a
// caller can swap the code label for its own.
void LogError(std::string_view text, const std::string& placementId, const med::AdError& error,
              std::string_view codeLabel = "--code:") {
    engine::Log::Debug(std::string(text) + placementId + std::string(codeLabel) + error.code +
                       "--msg:" + error.message);
}

// Subscribes a unit's handler to an SDK event for as long as the unit keeps the subscription.
template <class Unit, class Handler, class... Args>
void Bind(std::vector<med::Subscription>& out, med::Event<Args...>& event, Unit* unit, Handler handler) {
    // The closure holds the bare unit pointer, so the unit must stay at the same address for as
    // long as its subscription is live. Args come from the event's type, which lets one helper
    // bind handlers taking an id, an id and an error, or an id and a reward flag.
    out.push_back(event.Subscribe([unit, handler](const Args&... args) { (unit->*handler)(args...); }));
}

// The per-source events are only logged.
void SubscribeSources(med::SourceEvents& sources, std::vector<med::Subscription>& out) {
    // The closure keeps only the pointer to the text, so pass string literals or other text that
    // outlives the subscription. Both event arguments are ignored.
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
    // An event for another placement, or one that arrives while nothing is being shown, yields
    // null and leaves the unit untouched.
    if (placementId != unit.UnitId || unit.Task == nullptr) return nullptr;
    AdTask* task = unit.Task;
    // Cleared before the caller runs OnFinished or Next, so the unit is already idle if the task
    // leads to another Show on it, and a second outcome event finds nothing to report.
    unit.Task = nullptr;
    return task;
}

// An outcome event of the unit's own advert finishes its task as shown.
void FinishShown(AdUnit& unit, const std::string& placementId, bool isRewarded) {
    if (AdTask* task = TakeTask(unit, placementId)) task->OnFinished(Advertiser::TopOn, true, isRewarded);
}

// A failure event of the unit's own advert moves its task on to the next unit.
void PassOn(AdUnit& unit, const std::string& placementId) {
    if (AdTask* task = TakeTask(unit, placementId)) task->Next();
}

// A unit that can show takes the task (true: show now); one that cannot passes it on at once.
bool TakeOrPassOn(AdUnit& unit, AdTask* task, bool ready) {
    if (ready) {
        // Stored before the caller asks the SDK to show, so an event raised during that call
        // already finds its task.
        unit.Task = task;
        return true;
    }
    unit.Task = nullptr;
    task->Next();
    return false;
}

// A full-screen unit already showing an advert for one request cannot take another: the second would
// replace the first as the one its outcome goes to, and the first would never hear. The newcomer moves
// on to the next unit (or to "nothing shown").
bool HandedOnWhileBusy(AdUnit& unit, AdTask* task, const char* kind) {
    // The same task asking again is let through; only a different one is turned away.
    if (unit.Task == nullptr || unit.Task == task) return false;
    engine::Log::Info(std::string(kind) + ":Busy");
    task->Next();
    return true;
}

}  // namespace

// ---- banner

void TopOnBanner::Init(std::string unitId, ::AdProvider* provider) {
    // The base call comes first because the event handlers and the load below read UnitId; the
    // parameter has been moved from and must not be used afterwards.
    AdUnit::Init(std::move(unitId), provider);
    // Subscribing before the load means that an early load event is not missed.
    RegiserEvent();
    const int width = static_cast<int>(sdk::device::ScreenSize().x);
    med::BannerLoadOptions options;
    options.width = width;
    options.height = 150;
    options.adaptiveWidth = width;
    options.adaptiveOrientation = med::BannerOrientation::Portrait;
    med::Sdk().Banner().LoadBanner(UnitId, options);
}

// Each call adds a further set of subscriptions, so it belongs in Init alone; a second call would
// run the handlers twice per event.
void TopOnBanner::RegiserEvent() {
    using Self = TopOnBanner;
    med::BannerEvents& events = med::Sdk().Banner().Events;
    Bind(subscriptions_, events.impression, this, &Self::onAdImpress);
    Bind(subscriptions_, events.loadFailed, this, &Self::onAdLoadFail);
    Bind(subscriptions_, events.refreshed, this, &Self::onAdAutoRefresh);
    Bind(subscriptions_, events.refreshFailed, this, &Self::onAdAutoRefreshFail);
    Bind(subscriptions_, events.clicked, this, &Self::onAdClick);
    Bind(subscriptions_, events.closed, this, &Self::onAdClose);
    Bind(subscriptions_, events.loaded, this, &Self::onAdLoad);
    SubscribeSources(events.sources, subscriptions_);
}

bool TopOnBanner::IsReady() {
    med::Sdk().Banner().CheckBannerStatus(UnitId);
    return true;
}

// As IsReady returns true, the task is always taken here; it moves on to the next unit only
// through a later load failure.
void TopOnBanner::Show(AdTask* task) {
    if (TakeOrPassOn(*this, task, IsReady()))
        med::Sdk().Banner().ShowBanner(UnitId, med::BannerPosition::Bottom);
}

void TopOnBanner::Hide() {
    med::Sdk().Banner().HideBanner(UnitId);
}

void TopOnBanner::onAdImpress(const std::string& placementId) {
    LogId("Developer callback onAdImpress :", placementId);
    // The first impression empties Task, so impressions that come later without a new Show are
    // only logged.
    FinishShown(*this, placementId, false);
}

void TopOnBanner::onAdLoadFail(const std::string& placementId, const med::AdError& error) {
    LogError("Developer callback onAdLoadFail : : ", placementId, error);
    // Unlike the full-screen units, a banner can be showing for a task before its load has
    // succeeded, so a load failure has to release that task. A failure that comes before any Show
    // finds no task and is only logged.
    PassOn(*this, placementId);
}

// A refresh replaces the content of a banner already in place, so neither its success nor its
// failure touches the task.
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
    // Registered after subscribing, so the handlers are in place for the first automatic load.
    med::Sdk().Interstitial().AddAutoLoadPlacements({UnitId});
}

void TopOnInterstitial::RegiserEvent() {
    using Self = TopOnInterstitial;
    med::InterstitialEvents& events = med::Sdk().Interstitial().Events;
    Bind(subscriptions_, events.closed, this, &Self::onAdClose);
    Bind(subscriptions_, events.showFailed, this, &Self::onAdShowFailure);
    Bind(subscriptions_, events.videoFailed, this, &Self::onAdVideoFailure);
    Bind(subscriptions_, events.loadFailed, this, &Self::onAdLoadFailure);
    Bind(subscriptions_, events.clicked, this, &Self::onAdClick);
    Bind(subscriptions_, events.loaded, this, &Self::onAdLoad);
    Bind(subscriptions_, events.shown, this, &Self::onAdShow);
    Bind(subscriptions_, events.videoStarted, this, &Self::onAdVideoStart);
    Bind(subscriptions_, events.videoEnded, this, &Self::onAdVideoEnd);
    SubscribeSources(events.sources, subscriptions_);
}

bool TopOnInterstitial::IsReady() {
    return med::Sdk().Interstitial().IsReady(UnitId);
}

void TopOnInterstitial::Show(AdTask* task) {
    // This check must come before TakeOrPassOn, whose not-ready branch clears Task and would drop
    // the request still on screen.
    if (HandedOnWhileBusy(*this, task, "TopOnInterstitial")) return;
    // Read once, so that the logged line and the branch taken below agree.
    const bool ready = IsReady();
    engine::Log::Info(ready ? "TopOnInterstitial:Show" : "TopOnInterstitial:Next");
    if (TakeOrPassOn(*this, task, ready)) med::Sdk().Interstitial().Show(UnitId);
}

void TopOnInterstitial::onAdClose(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdClose :", placementId);
    // The task finishes at the close, not when the advert appears, so whatever waits on it resumes
    // once the advert is gone. An interstitial gives no reward, hence false.
    FinishShown(*this, placementId, false);
}

void TopOnInterstitial::onAdShowFailure(const std::string& placementId, const med::AdError& /*error*/) {
    LogId("Developer callback onInterstitialAdFailedToShow :", placementId);
    // Show and video failures both pass the task on. Whichever comes first empties Task, so a
    // second failure or a close after it changes nothing and the task is not also counted as
    // shown.
    PassOn(*this, placementId);
}

void TopOnInterstitial::onAdVideoFailure(const std::string& placementId, const med::AdError& error) {
    LogError("Developer callback onInterstitialAdFailedToPlayVideo :", placementId, error);
    PassOn(*this, placementId);
}

// Only logged: a task is held only after IsReady said yes, so a failed load, such as one for the
// next advert, says nothing about the one on screen.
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

// The end of the video leaves the task waiting, as the advert is still open until the close event.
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
    using Self = TopOnRewardedVideo;
    // Of the events bound here, closed finishes the task and videoFailed passes it on; the others
    // are only logged.
    med::RewardedVideoEvents& events = med::Sdk().RewardedVideo().Events;
    Bind(subscriptions_, events.closed, this, &Self::onAdClose);
    Bind(subscriptions_, events.videoFailed, this, &Self::onRewardedVideoAdAgainPlayFail);
    Bind(subscriptions_, events.loadFailed, this, &Self::onAdLoadFail);
    Bind(subscriptions_, events.clicked, this, &Self::onAdClick);
    Bind(subscriptions_, events.loaded, this, &Self::onAdLoad);
    Bind(subscriptions_, events.videoStarted, this, &Self::onRewardedVideoAdAgainPlayStart);
    Bind(subscriptions_, events.videoEnded, this, &Self::onRewardedVideoAdAgainPlayEnd);
    SubscribeSources(events.sources, subscriptions_);
}

bool TopOnRewardedVideo::IsReady() {
    return med::Sdk().RewardedVideo().IsReady(UnitId);
}

void TopOnRewardedVideo::Show(AdTask* task) {
    // Comes first for the same reason as in the interstitial: a request that finds the unit not
    // ready would otherwise clear the task being shown.
    if (HandedOnWhileBusy(*this, task, "TopOnRewardedVideo")) return;
    if (TakeOrPassOn(*this, task, IsReady())) med::Sdk().RewardedVideo().Show(UnitId);
}

void TopOnRewardedVideo::onAdClose(const std::string& placementId, bool isRewarded) {
    LogId("Developer callback onInterstitialAdClose :", placementId);
    // The reward flag arrives with the close event and goes to the task unchanged. A video closed
    // without a reward still counts as shown: OnFinished gets true for shown and false for
    // rewarded.
    FinishShown(*this, placementId, isRewarded);
}

void TopOnRewardedVideo::onRewardedVideoAdAgainPlayFail(const std::string& placementId,
                                                        const med::AdError& error) {
    LogError("Developer callback onInterstitialAdFailedToPlayVideo :", placementId, error);
    // Once the task has moved on, a close event for the same advert finds Task empty, so its
    // reward flag is not reported.
    PassOn(*this, placementId);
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

// Reaching the end grants nothing by itself; the task hears about the reward from onAdClose.
void TopOnRewardedVideo::onRewardedVideoAdAgainPlayEnd(const std::string& placementId) {
    LogId("Developer callback onInterstitialAdEndPlayingVideo :", placementId);
}
