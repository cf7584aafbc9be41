#pragma once
// The remote configuration reader of the ad code. The remote configuration service is not built yet:
// start-up says so in the ad log and every reader gives the settings asset's defaults.
#include <string_view>

#include "ads/AdTypes.h"

class AdsRemoteConfig {
public:
    static constexpr std::string_view local = "local";
    static constexpr std::string_view ad_banner = "ad_banner";
    static constexpr std::string_view ad_inter = "ad_inter";
    static constexpr std::string_view ad_config = "ad_config";
    static constexpr std::string_view ad_inter_country = "ad_inter_country";

    static inline bool isRemoteConfigInitialized = false;  // defaults registered, values readable

    // Starts the reader when the settings enable it; for now only the ad log line.
    static void Init();
    // The per-country interstitial start level and interval in seconds: the settings' defaults until
    // remote configuration exists.
    static void GetInterstitialRuler(int& startLevel, int& interval);
    // The remote key of a placement's provider order: "ad_banner", "ad_inter", else "ad_config".
    static std::string_view GetRemoteConfigKey(AdPlacement placement);
};
