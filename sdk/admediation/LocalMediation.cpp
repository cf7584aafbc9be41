/*
 * Plays the part of an ad SDK on timers: configured delays, fill rates and failures stand in for a
 * network. Calls change the state of a unit at once, while listeners and event handlers run from
 * reports queued in reports_, so a caller is not called back from inside its own call. A unit goes
 * from loading to ready, or to a timed retry; showing a full-screen advert uses up its ready
 * state, and closing it starts the next load. Loads are refused until the start report of Init has
 * set started_. shown_ holds the single full-screen advert, with the ids of its pending end and
 * auto-close reports beside it.
 */
#include "sdk/admediation/LocalMediation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace sdk::admediation {
namespace {

// The one ad source that the bidding and loading events name.
constexpr const char* kSourceName = "local-test";

// An empty text passes as well, so callers check the length themselves.
bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // The cast matters: std::isdigit is undefined for the negative values a plain char can
        // hold.
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    });
}

// An id is its letter and 13 lower-case hexadecimal digits; a key is 32 of them.
bool IsId(std::string_view id, char letter) {
    return id.size() == 14 && id[0] == letter && IsLowerHex(id.substr(1));
}

}  // namespace

LocalMediation::LocalMediation(MediationConfig config)
    : config_(std::move(config)), consent_(config_.consent) {
    reports_.OnSessionEnded = [this] { EndSession(); };
}

// The consent answer and the debug flag are not reset here, so they carry over into the next
// session.
void LocalMediation::EndSession() {
    // A new runtime is a new run of the app: the SDK starts afresh.
    started_ = starting_ = false;
    banners_.clear();
    interstitials_.clear();
    videos_.clear();
    shown_.reset();
    videoEndReport_ = autoCloseReport_ = 0;
    listeners_.clear();
}

// The presenter goes with the stand-in and takes its scene objects along.
LocalMediation::~LocalMediation() = default;

std::string LocalMediation::Named(AdKind kind, const std::string& placementId) {
    return std::string(Record(kind).name) + " " + placementId;
}

void LocalMediation::Say(const std::string& line) const {
    engine::Log::Info("admediation: " + line);
}

void LocalMediation::Detail(const std::string& line) const {
    if (debug_) engine::Log::Debug("admediation: " + line);
}

void LocalMediation::SetDebugLog(bool enabled) {
    debug_ = enabled;
    // Logged directly and not through Detail, which would swallow the line that tells of switching
    // off.
    engine::Log::Debug(std::string("admediation: debug log ") + (enabled ? "on" : "off"));
}

void LocalMediation::GetUserLocation(LocationListener* listener) {
    listeners_.insert(listener);
    reports_.Post(config_.locationDelaySeconds, [this, listener] {
        // The listener may have been forgotten during the delay; the set is asked before the
        // pointer is used, so ForgetListener is enough to stop a report already queued.
        if (listeners_.count(listener) == 0) return;
        Say("user location " + std::string(ToString(config_.location)));
        listener->didGetUserLocation(config_.location);
    });
}

void LocalMediation::ShowConsentDialog() {
    ++consentDialogs_;
    // The answer is there as soon as the call returns; no report is posted for it.
    consent_ = config_.consentAnswer;
    Say("consent dialog shown; the user chose " + std::string(ToString(consent_)));
}

// Decides the outcome at once but tells it after the configured delay. The id is checked before
// the key and the key before the configured outcome, so the first fault found is the one reported.
// A bad id is quoted in the message, a bad key is not.
void LocalMediation::Init(const std::string& appId, const std::string& appKey, InitListener* listener) {
    listeners_.insert(listener);
    std::string fault;
    if (!IsId(appId, 'a')) {
        fault = "app id \"" + appId + "\" is not \"a\" and 13 lower-case hexadecimal digits";
    } else if (appKey.size() != 32 || !IsLowerHex(appKey)) {
        fault = "app key is not 32 lower-case hexadecimal digits";
    } else if (!config_.startSucceeds) {
        fault = config_.startFailMessage;
    }
    Say("starting with app id " + appId);
    if (fault.empty()) starting_ = true;
    reports_.Post(config_.startDelaySeconds, [this, listener, fault] {
        if (fault.empty()) {
            starting_ = false;
            // Set before the listener is told, so that loads asked for from within initSuccess are
            // accepted. It is also set when the listener has been forgotten: the start goes on
            // without one.
            started_ = true;
            Say("started");
        } else {
            Say("start failed: " + fault);
        }
        if (listeners_.count(listener) == 0) return;
        if (fault.empty()) {
            listener->initSuccess();
        } else {
            listener->initFail(fault);
        }
    });
}

void LocalMediation::ForgetListener(const void* listener) {
    // One call covers both the location and the start report, since both look the listener up in
    // this set.
    listeners_.erase(listener);
}

bool LocalMediation::NextLoadFills(AdKind kind) {
    const double rate = std::clamp(Record(kind).behaviour.fillRate, 0.0, 1.0);
    // The counter belongs to the kind, so all units of a kind, and banner refreshes too, draw from
    // one sequence.
    const int n = Record(kind).loads++;
    // Spread evenly, first load filling: load n fills when the running count of fills steps up.
    return std::ceil((n + 1) * rate - 1e-9) > std::ceil(n * rate - 1e-9);
}

LocalMediation::UnitState& LocalMediation::State(AdKind kind, const std::string& placementId) {
    // Banners live in a map of their own because they carry more state than the other units.
    // Either lookup creates the entry for an id not seen before.
    if (kind == AdKind::Banner) return banners_[placementId];
    return (*Record(kind).units)[placementId];
}

void LocalMediation::StartLoad(AdKind kind, const std::string& placementId) {
    UnitState& unit = State(kind, placementId);
    // Makes repeated requests harmless: a unit has at most one load running, and a ready advert is
    // kept until it is shown.
    if (unit.loading || unit.ready) return;
    const std::string what = Named(kind, placementId);
    if (!started_) {
        Say("load of " + what + " refused: the SDK is not started");
        reports_.Post(0.0, [this, kind, placementId] {
            Record(kind).loadFailed.Raise(placementId, AdError{"2001", "the SDK is not started"});
        });
        // The unit is not marked as loading and no retry is posted, so a load refused here has to
        // be asked for again after the start.
        return;
    }
    unit.loading = true;
    Detail("loading " + what);
    // Posted ahead of the report that ends the load, so the bidding events come first even when
    // loadSeconds is 0.
    reports_.Post(0.0, [this, kind, placementId] {
        SourceEvents& sources = Record(kind).sources;
        sources.startBidding.Raise(placementId, kSourceName);
        sources.finishBidding.Raise(placementId, kSourceName);
        sources.startLoading.Raise(placementId, kSourceName);
    });
    reports_.Post(Record(kind).behaviour.loadSeconds,
                  [this, kind, placementId] { FinishLoad(kind, placementId); });
}

void LocalMediation::FinishLoad(AdKind kind, const std::string& placementId) {
    UnitState& unit = State(kind, placementId);
    unit.loading = false;
    const std::string what = Named(kind, placementId);
    if (NextLoadFills(kind)) {
        unit.ready = true;
        Say(what + " loaded");
        Record(kind).sources.finishLoading.Raise(placementId, kSourceName);
        // Raised before a waiting banner is presented, so handlers hear of the load before the
        // impression.
        Record(kind).loaded.Raise(placementId);
        if (kind == AdKind::Banner) OnBannerLoaded(placementId);
        return;
    }
    char retry[32];
    // The %g format drops trailing zeros: 5.0 is written as 5, where std::to_string would give
    // 5.000000.
    std::snprintf(retry, sizeof retry, "%g", Record(kind).behaviour.retrySeconds);
    Say(what + " not filled; retry in " + retry + " s");
    // The show that was waiting has failed with this load; without this, a retry that fills later
    // would put up a banner after its failure was reported.
    if (kind == AdKind::Banner) banners_[placementId].wanted = false;
    // Each miss posts the next try, so a unit goes on loading at this interval until it is filled.
    unit.retry = reports_.Post(Record(kind).behaviour.retrySeconds, [this, kind, placementId] {
        // Cleared before the new load, because ShowBanner takes a non-zero retry to mean there is
        // nothing to show for now.
        State(kind, placementId).retry = 0;
        StartLoad(kind, placementId);
    });
    Record(kind).sources.failToLoad.Raise(placementId, kSourceName);
    Record(kind).loadFailed.Raise(placementId, AdError{"3001", "no advert to fill this unit"});
}

void LocalMediation::LoadBanner(const std::string& placementId, const BannerLoadOptions& options) {
    // Stored even when StartLoad then does nothing because the banner is already loading or ready.
    banners_[placementId].options = options;
    Detail("banner " + placementId + " load asked, " + std::to_string(options.width) + "x" +
           std::to_string(options.height) + " px");
    StartLoad(AdKind::Banner, placementId);
}

BannerStatus LocalMediation::CheckBannerStatus(const std::string& placementId) {
    // Uses find, so that asking about an unknown unit does not create it; the answer is then
    // neither loading nor ready.
    auto it = banners_.find(placementId);
    if (it == banners_.end()) return {};
    return BannerStatus{it->second.loading, it->second.ready};
}

// Takes the first case that fits: a configured failure, a ready banner shown at once, a running
// load that will show it when it ends, a failure while a retry is pending or the SDK is not
// started, and otherwise a new load.
void LocalMediation::ShowBanner(const std::string& placementId) {
    BannerState& banner = banners_[placementId];
    // With failShows = 2 the shows counted 0 and 1 fail and the third goes on. The count is shared
    // by all banner units.
    if (Record(AdKind::Banner).shows++ < config_.banner.failShows) {
        Say("banner " + placementId + " show failed (test configuration)");
        reports_.Post(0.0, [this, placementId] {
            banner_.Events.loadFailed.Raise(placementId,
                                            AdError{"4001", "the test configuration fails this show"});
        });
        return;
    }
    if (banner.ready) {
        PresentBanner(placementId);
        return;
    }
    // Set before any load starts, because OnBannerLoaded reads it to decide whether the finished
    // load goes on screen.
    banner.wanted = true;
    if (banner.loading) return;  // shown when the load ends
    if (banner.retry != 0 || !started_) {
        // Withdrawn because this show is reported as failed; the pending retry may still fill the
        // banner, but will not present it.
        banner.wanted = false;
        Say("banner " + placementId + " has nothing to show");
        reports_.Post(0.0, [this, placementId] {
            banner_.Events.loadFailed.Raise(placementId, AdError{"3001", "no advert to fill this unit"});
        });
        return;
    }
    StartLoad(AdKind::Banner, placementId);
}

void LocalMediation::OnBannerLoaded(const std::string& placementId) {
    if (banners_[placementId].wanted) PresentBanner(placementId);
}

void LocalMediation::PresentBanner(const std::string& placementId) {
    BannerState& banner = banners_[placementId];
    banner.wanted = false;
    const bool wasVisible = banner.visible;
    banner.visible = true;
    // Showing a banner that is already visible only reports another impression; a second refresh
    // timer would run beside the first, and HideBanner could cancel only the newer one. The ready
    // flag stays set, so a hidden banner can come back without a new load.
    if (!wasVisible) {
        Say("banner " + placementId + " shown at the bottom");
        if (presenter_ != nullptr) presenter_->ShowBanner(placementId);
        ScheduleRefresh(placementId);
    }
    reports_.Post(0.0, [this, placementId] { banner_.Events.impression.Raise(placementId); });
}

void LocalMediation::ScheduleRefresh(const std::string& placementId) {
    banners_[placementId].refresh = reports_.Post(config_.banner.refreshSeconds, [this, placementId] {
        BannerState& banner = banners_[placementId];
        banner.refresh = 0;
        if (!banner.visible) return;
        // The next refresh is posted before the events are raised, so a handler that hides the
        // banner finds its id and cancels it. A missed refresh leaves the banner on screen and the
        // timer running.
        ScheduleRefresh(placementId);
        if (NextLoadFills(AdKind::Banner)) {
            Detail("banner " + placementId + " refreshed");
            banner_.Events.refreshed.Raise(placementId);
            banner_.Events.impression.Raise(placementId);
        } else {
            banner_.Events.refreshFailed.Raise(placementId, AdError{"3001", "no advert to fill this unit"});
        }
    });
}

void LocalMediation::HideBanner(const std::string& placementId) {
    auto it = banners_.find(placementId);
    if (it == banners_.end()) return;
    BannerState& banner = it->second;
    // Withdrawn even when nothing is visible yet, so that a load still running does not bring the
    // banner up after it was hidden.
    banner.wanted = false;
    if (!banner.visible) return;
    banner.visible = false;
    reports_.Cancel(banner.refresh);
    banner.refresh = 0;
    Say("banner " + placementId + " hidden");
    if (presenter_ != nullptr) presenter_->HideBanner(placementId);
}

bool LocalMediation::IsBannerVisible(const std::string& placementId) const {
    auto it = banners_.find(placementId);
    return it != banners_.end() && it->second.visible;
}

void LocalMediation::AddAutoLoad(AdKind kind, const std::vector<std::string>& placementIds) {
    for (const std::string& id : placementIds) {
        Detail(Named(kind, id) + " kept loaded from now on");
        // No list of units is kept: FinishLoad's retry after a miss and the reload after a show
        // are what keep each unit loaded.
        StartLoad(kind, id);
    }
}

bool LocalMediation::IsReadyFor(AdKind kind, const std::string& placementId) {
    auto& units = *Record(kind).units;
    auto it = units.find(placementId);
    return it != units.end() && it->second.ready;
}

void LocalMediation::FailShow(AdKind kind, const std::string& placementId, const std::string& code,
                              const std::string& message, bool asConfigured) {
    Say(Named(kind, placementId) + " not shown: " + message);
    // Rewarded videos report through videoFailed alone. Interstitials use showFailed, unless the
    // failure is the configured one and the configuration asks for a video failure instead.
    const bool video =
        kind == AdKind::RewardedVideo || (asConfigured && config_.interstitial.showFailureIsVideo);
    reports_.Post(0.0, [this, kind, placementId, code, message, video] {
        const AdError error{code, message};
        if (kind == AdKind::RewardedVideo) {
            video_.Events.videoFailed.Raise(placementId, error);
        } else if (video) {
            interstitial_.Events.videoFailed.Raise(placementId, error);
        } else {
            interstitial_.Events.showFailed.Raise(placementId, error);
        }
    });
}

void LocalMediation::ShowFullScreen(AdKind kind, const std::string& placementId) {
    // Only one full-screen advert may be up at a time, whatever its kind. A show refused here
    // leaves the unit's ready advert unused.
    if (shown_) {
        FailShow(kind, placementId, "4002", "another advert is on screen", false);
        return;
    }
    auto& units = *Record(kind).units;
    auto it = units.find(placementId);
    if (it == units.end() || !it->second.ready) {
        FailShow(kind, placementId, "4003", "no advert is loaded for this unit", false);
        return;
    }
    // A show uses the advert up even when the configuration then fails it, which is why that
    // branch starts a new load.
    it->second.ready = false;
    KindRecord& record = Record(kind);
    const FormatBehaviour& behaviour = record.behaviour;
    if (record.shows++ < behaviour.failShows) {
        FailShow(kind, placementId, "4001", "the test configuration fails this show", true);
        StartLoad(kind, placementId);
        return;
    }
    const double now = ReportQueue::Now();
    FullScreenAd ad;
    ad.kind = kind;
    ad.placementId = placementId;
    ad.shownAt = now;
    if (kind == AdKind::Interstitial) {
        // An interstitial shown at 100 with a 5 s button delay can be closed, and ends its video,
        // at 105. A rewarded video of 30 s shown at 100 can be closed at once but ends at 130, and
        // only then earns its reward.
        ad.closableAt = ad.videoEndsAt = now + behaviour.closeButtonSeconds;
    } else {
        ad.closableAt = now;
        ad.videoEndsAt = now + behaviour.videoSeconds;
    }
    shown_ = ad;
    Say(Named(kind, placementId) + " shown");
    if (presenter_ != nullptr) presenter_->ShowFullScreen(ad);
    reports_.Post(0.0, [this, kind, placementId] {
        if (kind == AdKind::Interstitial) interstitial_.Events.shown.Raise(placementId);
        Record(kind).videoStarted->Raise(placementId);
    });
    // The id is kept so that CloseNow can cancel the end of a video that was cut short.
    videoEndReport_ = reports_.Post(ad.videoEndsAt - now, [this, kind, placementId] {
        videoEndReport_ = 0;
        if (kind == AdKind::RewardedVideo) Detail("rewarded video " + placementId + " watched to the end");
        Record(kind).videoEnded->Raise(placementId);
    });
    if (behaviour.autoCloseSeconds >= 0.0) {
        // Never earlier than the close button: an auto-close of 2 s on an advert closable after 5
        // s happens at 5 s. A negative setting leaves the advert up until it is closed by a call.
        const double at = std::max(behaviour.autoCloseSeconds, ad.closableAt - now);
        autoCloseReport_ = reports_.Post(at, [this] {
            autoCloseReport_ = 0;
            if (shown_) CloseNow();
        });
    }
}

bool LocalMediation::CanClose() const {
    // The tolerance absorbs rounding in the clock sums, so a close at exactly the due time is
    // accepted.
    return shown_ && ReportQueue::Now() >= shown_->closableAt - 1e-9;
}

double LocalMediation::SecondsLeft() const {
    if (!shown_) return 0.0;
    // Counts down to different things: a rewarded video to its end, though it can be closed
    // before, and an interstitial to its close button.
    const double until = shown_->kind == AdKind::RewardedVideo ? shown_->videoEndsAt : shown_->closableAt;
    return std::max(0.0, until - ReportQueue::Now());
}

bool LocalMediation::CloseShownAd() {
    if (!shown_) return false;
    if (!CanClose()) {
        Detail("close ignored: the close button is not there yet");
        return false;
    }
    CloseNow();
    return true;
}

// Closes without asking CanClose, so that LeaveShownAd can end an advert early; callers make sure
// that shown_ is set. The copy is needed because shown_ is reset halfway while the log line, the
// report and the reload still use the advert.
void LocalMediation::CloseNow() {
    const FullScreenAd ad = *shown_;
    const double now = ReportQueue::Now();
    // A 30 s video shown at 100 is rewarded when closed at 130, but not at 129.
    const bool rewarded = ad.kind == AdKind::RewardedVideo && now >= ad.videoEndsAt - 1e-9;
    // Closed before its end, the video never ends; closed at its end, the end is still told first.
    if (videoEndReport_ != 0 && now < ad.videoEndsAt - 1e-9) {
        reports_.Cancel(videoEndReport_);
        videoEndReport_ = 0;
    }
    if (autoCloseReport_ != 0) reports_.Cancel(autoCloseReport_);
    // When the auto-close report itself runs this, it has already zeroed the id, so it does not
    // cancel itself.
    autoCloseReport_ = 0;
    shown_.reset();
    Say(Named(ad.kind, ad.placementId) + " closed" +
        (ad.kind == AdKind::RewardedVideo ? (rewarded ? " with its reward" : " early, without reward") : ""));
    if (presenter_ != nullptr) presenter_->HideFullScreen();
    reports_.Post(0.0, [this, ad, rewarded] {
        if (ad.kind == AdKind::RewardedVideo) {
            video_.Events.closed.Raise(ad.placementId, rewarded);
        } else {
            interstitial_.Events.closed.Raise(ad.placementId);
        }
    });
    // Started after the close report is posted, so handlers hear of the close before the bidding
    // for the next advert.
    StartLoad(ad.kind, ad.placementId);
}

void LocalMediation::ClickShownAd() {
    if (!shown_) return;
    // Copied into the report, since the advert may be gone from shown_ by the time the click is
    // told; LeaveShownAd closes it right after.
    const FullScreenAd ad = *shown_;
    Say(Named(ad.kind, ad.placementId) + " clicked");
    reports_.Post(0.0, [this, ad] { Record(ad.kind).clicked.Raise(ad.placementId); });
}

// Reports the click, then the close, then runs the callback. It does not wait for the close
// button, and a rewarded video left before its end earns nothing. With no advert on screen the
// callback is dropped without being called.
void LocalMediation::LeaveShownAd(std::function<void()> then) {
    if (!shown_) return;
    ClickShownAd();
    CloseNow();
    // Reports due at the same time are told in the order posted: this comes after the close.
    if (then) reports_.Post(0.0, std::move(then));
}

}  // namespace sdk::admediation
