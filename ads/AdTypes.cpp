/*
 * Converts the ad enumerations to and from their names and turns a settings entry into start
 * parameters. Printing and parsing read the same tables, so a placement or advertiser name written
 * by ToString is found again by the matching FromName function.
 */
#include "ads/AdTypes.h"

#include <array>
#include <utility>

namespace {

// An entry's position must equal its enumerator's value: Coin is 2, so its name stands third. A
// new or moved enumerator needs the same change here.
constexpr std::array<std::string_view, 7> kPlacementNames = {"Banner", "Interstitial", "Coin", "Revive",
                                                             "Retry",  "Skip",         "Shop"};
constexpr std::array<std::string_view, 5> kFormatNames = {"Banner", "BigBanner", "Interstitial",
                                                          "RewardedVideo", "RewardedInterstitial"};
constexpr std::array<std::string_view, 5> kAdvertiserNames = {"None", "AdMob", "EngineAd", "FBAd", "TopOn"};

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int32_t value) {
    // A value outside the enumeration prints as "?".
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : "?";
}

template <class E, size_t N>
std::optional<E> ValueOf(const std::array<std::string_view, N>& names, std::string_view name) {
    // The match is exact and case-sensitive, and the index becomes the value: "Retry" gives 4,
    // "retry" gives nullopt.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view ToString(AdPlacement placement) {
    return NameAt(kPlacementNames, static_cast<int32_t>(placement));
}
std::string_view ToString(AdFormat format) {
    return NameAt(kFormatNames, static_cast<int32_t>(format));
}
std::string_view ToString(Advertiser advertiser) {
    return NameAt(kAdvertiserNames, static_cast<int32_t>(advertiser));
}

std::optional<AdPlacement> AdPlacementFromName(std::string_view name) {
    return ValueOf<AdPlacement>(kPlacementNames, name);
}
std::optional<Advertiser> AdvertiserFromName(std::string_view name) {
    return ValueOf<Advertiser>(kAdvertiserNames, name);
}

AdSdkParam AdSdkConfig::ToParam() const {
    AdSdkParam param{appid, appkey, {}};
    // Placements the settings do not list stay absent from the map.
    for (const AdPlacementId& entry : Units) param.Units[entry.AdPlacement] = entry.UnitIds;
    return param;
}
