#pragma once
// The values an advert request is made of: where it shows, in which format, which network served it,
// and the outcome callback; plus the start parameters of an ad network.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AdPlacement : int32_t {
    Banner = 0,
    Interstitial = 1,
    Coin = 2,
    Revive = 3,
    Retry = 4,
    Skip = 5,
    Shop = 6  // unlocking shop items and car skins by video
};

enum class AdFormat : int32_t {
    Banner = 0,
    BigBanner = 1,
    Interstitial = 2,
    RewardedVideo = 3,
    RewardedInterstitial = 4
};

enum class Advertiser : int32_t { None = 0, AdMob = 1, EngineAd = 2, FBAd = 3, TopOn = 4 };

// The outcome of a request: shown at all, reward earned (rewarded video only), and who showed it.
using AdCallback = std::function<void(bool isShowSucc, bool isRewarded, Advertiser ad)>;

// The enumerator's name ("Banner", "TopOn", ...).
std::string_view ToString(AdPlacement placement);
std::string_view ToString(AdFormat format);
std::string_view ToString(Advertiser advertiser);
// The value of an enumerator's name; nullopt for an unknown name.
std::optional<AdPlacement> AdPlacementFromName(std::string_view name);
std::optional<Advertiser> AdvertiserFromName(std::string_view name);

// The start parameters of one ad network.
struct AdSdkParam {
    std::string appid;
    std::string appkey;
    std::map<AdPlacement, std::vector<std::string>> Units;  // unit ids in the order they are tried
};

// The unit ids of one placement, as the settings asset lists them.
struct AdPlacementId {
    ::AdPlacement AdPlacement = ::AdPlacement::Banner;
    std::vector<std::string> UnitIds;
    bool operator==(const AdPlacementId&) const = default;
};

// An ad network's parameters as the settings asset holds them.
struct AdSdkConfig {
    std::string appid;
    std::string appkey;
    std::vector<AdPlacementId> Units;
    bool operator==(const AdSdkConfig&) const = default;

    // The start parameters: each placement's unit id array (a placement listed twice keeps the later one).
    AdSdkParam ToParam() const;
};
