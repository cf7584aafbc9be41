#pragma once
// The ad mediation SDK as the game's ad network adapter sees it: start-up with the user's location class
// and consent level, banners, and interstitials and rewarded videos that the SDK keeps loaded by itself.
// Every event carries the placement (unit) id it concerns; failure events also carry a code and a
// message. Reports reach the listeners on the main thread, between frames. Our local implementation is
// LocalMediation.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace sdk::admediation {

// The SDK's codes for the user's location class.
enum class UserLocation : int { Unknown = 0, InEu = 1, OutsideEu = 2 };
// The SDK's data-protection consent levels.
enum class ConsentLevel : int { Personalized = 0, Nonpersonalized = 1, Unknown = 2 };

std::string_view ToString(UserLocation location);
std::string_view ToString(ConsentLevel level);

struct AdError {
    std::string code;
    std::string message;
};

// Ends its subscription when destroyed (or reset).
using Subscription = engine::Connection;

// One SDK event; handlers run in subscription order, and a handler may (un)subscribe.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;

    // Adds a handler for as long as the returned subscription lives.
    Subscription Subscribe(Handler handler) { return signal_.Connect(std::move(handler)); }
    // Calls every handler subscribed when the call began and not unsubscribed since.
    void Raise(const Args&... args) const { signal_.Invoke(args...); }
    size_t HandlerCount() const { return signal_.ListenerCount(); }

private:
    engine::Signal<const Args&...> signal_;
};

using PlacementEvent = Event<std::string>;            // placement id
using FailureEvent = Event<std::string, AdError>;     // placement id, error
using RewardCloseEvent = Event<std::string, bool>;    // placement id, reward earned
using SourceEvent = Event<std::string, std::string>;  // placement id, ad source name

// The per-source steps of loading an advert (bidding and loading at each network the SDK mediates).
struct SourceEvents {
    SourceEvent startLoading, finishLoading, failToLoad, startBidding, finishBidding, failBidding;
};

class InitListener {
public:
    virtual ~InitListener() = default;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& message) = 0;
};

class LocationListener {
public:
    virtual ~LocationListener() = default;
    virtual void didGetUserLocation(UserLocation location) = 0;
};

enum class BannerOrientation { Portrait, Landscape };
enum class BannerPosition { Bottom, Top };

struct BannerLoadOptions {
    int width = 0;  // pixels
    int height = 0;
    int adaptiveWidth = 0;
    BannerOrientation adaptiveOrientation = BannerOrientation::Portrait;
};

struct BannerStatus {
    bool isLoading = false;
    bool isReady = false;
};

struct BannerEvents {
    PlacementEvent impression, loaded, refreshed, clicked, closed, closeButtonTapped;
    FailureEvent loadFailed, refreshFailed;
    SourceEvents sources;
};

struct InterstitialEvents {
    PlacementEvent closed, clicked, loaded, shown, videoStarted, videoEnded;
    FailureEvent showFailed, videoFailed, loadFailed;
    SourceEvents sources;
};

struct RewardedVideoEvents {
    RewardCloseEvent closed;
    PlacementEvent clicked, loaded, videoStarted, videoEnded;
    FailureEvent videoFailed, loadFailed;
    SourceEvents sources;
};

class BannerAds {
public:
    virtual ~BannerAds() = default;
    BannerEvents Events;
    // Loads the banner of a unit; the SDK refreshes it by itself from then on.
    virtual void LoadBanner(const std::string& placementId, const BannerLoadOptions& options) = 0;
    virtual BannerStatus CheckBannerStatus(const std::string& placementId) = 0;
    // Shows the banner: an impression event, or a load-failure event when there is nothing to show.
    virtual void ShowBanner(const std::string& placementId, BannerPosition position) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;
};

class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;
    InterstitialEvents Events;
    // From now on the SDK keeps an interstitial loaded for each of these units.
    virtual void AddAutoLoadPlacements(const std::vector<std::string>& placementIds) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    // Shows: a close event after it was shown, or a show-failure or video-failure event.
    virtual void Show(const std::string& placementId) = 0;
};

class RewardedVideoAds {
public:
    virtual ~RewardedVideoAds() = default;
    RewardedVideoEvents Events;
    // From now on the SDK keeps a video loaded for each of these units.
    virtual void AddAutoLoadPlacements(const std::vector<std::string>& placementIds) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    // Shows: a close event carrying the reward flag, or a video-failure event.
    virtual void Show(const std::string& placementId) = 0;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void SetDebugLog(bool enabled) = 0;
    // Answers later with the user's location class.
    virtual void GetUserLocation(LocationListener* listener) = 0;
    virtual ConsentLevel GetConsentLevel() const = 0;
    // Asks the user for consent and keeps the answer.
    virtual void ShowConsentDialog() = 0;
    // Starts the SDK: exactly one later initSuccess() or initFail(message).
    virtual void Init(const std::string& appId, const std::string& appKey, InitListener* listener) = 0;
    // A listener going away: nothing more is reported to it.
    virtual void ForgetListener(const void* listener) = 0;

    virtual BannerAds& Banner() = 0;
    virtual InterstitialAds& Interstitial() = 0;
    virtual RewardedVideoAds& RewardedVideo() = 0;
};

// The installed SDK; a LocalMediation with default behaviour until Install.
MediationSdk& Sdk();
// Installs the process-wide SDK; nullptr goes back to a fresh default one.
void Install(std::unique_ptr<MediationSdk> sdk);

}  // namespace sdk::admediation
