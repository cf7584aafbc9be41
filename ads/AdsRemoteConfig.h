#pragma once
// The remote configuration reader of the ad code: registers the built-in default texts of the
// per-country interstitial rules and provider orders with the remote configuration service, fetches and
// activates the published ones, and reads them for the device's country.
#include <map>
#include <string>
#include <string_view>

#include "ads/AdTypes.h"
#include "sdk/remoteconfig/RemoteConfig.h"

class AdsRemoteConfig {
public:
    static constexpr std::string_view local = "local";
    static constexpr std::string_view ad_banner = "ad_banner";
    static constexpr std::string_view ad_inter = "ad_inter";
    static constexpr std::string_view ad_config = "ad_config";
    static constexpr std::string_view ad_inter_country = "ad_inter_country";
    // Placement -> key of its provider order; placements not listed use "ad_config".
    static inline const std::map<AdPlacement, std::string_view> ad_config_keys = {
        {AdPlacement::Banner, ad_banner}, {AdPlacement::Interstitial, ad_inter}};

    static inline bool isRemoteConfigInitialized = false;  // defaults registered, values readable
    static inline sdk::remoteconfig::DependencyStatus dependencyStatus =
        sdk::remoteconfig::DependencyStatus::UnavailableOther;

    // Starts the reader when the settings enable it: dependency check, defaults, fetch.
    static void Init();
    // Registers the defaults; once registered, fetches.
    static void InitializeRemoteConfig();
    // Fetches afresh (no cache); FetchComplete follows.
    static void FetchDataAsync();
    // Logs how the fetch went and activates what it brought.
    static void FetchComplete(sdk::remoteconfig::TaskState fetchTask);

    // The device's country code as the platform gives it; "unknown" when there is none.
    static std::string GetISOCode();
    static std::string GetISOCodeOnAndroid();
    static std::string GetISOCodeOnIOS();

    // The per-country interstitial start level and interval in seconds.
    static void GetInterstitialRuler(int& startLevel, int& interval);
    // The provider orders for the device's country.
    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);
    // The entry of an order text for the device's country, else its "default", else default_config.
    static std::string GetConfigStr(const std::string& jsonText, AdPlacement placement);
    // The remote key of a placement's provider order: "ad_banner", "ad_inter", else "ad_config".
    static std::string_view GetRemoteConfigKey(AdPlacement placement);
    // Reports whether an order came from the remote configuration or the local texts.
    static void ConfigGetEvent(bool remote, AdPlacement placement);

private:
    // The remote text of a key once initialised, else the local default text.
    static std::string OrderText(std::string_view key, const std::string& localText);
};
