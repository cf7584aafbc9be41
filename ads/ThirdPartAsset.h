#pragma once
// The ad and analytics settings asset: switches for ads and the ad log, the ad network's parameters,
// the banner area's size and the built-in defaults of every remotely tunable value. The members carry
// the values a new asset has; assets/settings/ThirdPartAsset.json holds the shipped ones.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "engine/core/Bounds.h"

// What the interstitial pacing can use, wherever its inputs are read (this asset, the analytics remote
// settings, the per-country rules); a value outside is refused where it is read and the default applies.
inline constexpr engine::IntRange kInterstitialStartLevels{0, INT_MAX};
inline constexpr engine::IntRange kInterstitialIntervalSeconds{0, 24 * 60 * 60};
inline constexpr engine::IntRange kInterstitialLevelSteps{1, INT_MAX};

class ThirdPartAsset {
public:
    static inline ThirdPartAsset* Instance = nullptr;  // the live asset

    std::vector<std::string> AdPlacementDefines;
    bool ShowAndroidToast = false;  // the ad log also shows each line as a device toast
    bool ShowDetailAdLog = false;   // the ad log writes its lines to the console
    bool EnableAds = true;          // create ad providers at start-up
    std::vector<Advertiser> EditorDisabledAdvertisers;
    std::vector<Advertiser> ProductDisabledAdvertisers;  // networks whose provider is not created
    std::vector<Advertiser> BannerDisabled;
    std::vector<Advertiser> InterstitialDisabled;
    std::vector<Advertiser> RewardedVideoDisabled;
    std::vector<AdPlacement> RewardedVideoRequireOrder;
    AdSdkConfig TopOnAndroid;
    AdSdkConfig TopOnIos;
    bool DebugLog = true;  // the ad SDK's own debug logging
    float BannerHeight = 50.f;
    float BannerTopMargin = 10.f;
    float BannerBottomMargin = 10.f;
    bool EnableRemoteConfig = true;
    bool EnableNewInterstitialRuler =
        false;  // pace by the per-country rules instead of the analytics settings
    std::string local_interstitial_ruler_str = "{\n  \"3|15\": [\"default\"],\n  \"local\": []\n}";
    int default_interstitial_start_level = 3;
    int default_interstitial_start_interval = 15;
    std::string local_banner_order_str =
        "{\n  \"default\": \"a1,a2,f1,f2,u\",\n  \"tr\":      \"a1,a2,f1,f2,u\",\n  \"br\":      "
        "\"a1,a2,f1,f2,u\",\n"
        "  \"us\":      \"a2,a1,f1,f2,u\",\n  \"local\":   \"\"\n}";
    std::string local_interstitial_order_str =
        "{\n  \"default\": \"a2,a1,f1,f2,u\",\n  \"tr\":      \"f2,f1,u,a1,a2\",\n  \"br\":      "
        "\"a2,a1,u,f2,f1\",\n"
        "  \"cn\":      \"u,f2,a1,a2,f1\",\n  \"local\":   \"\"\n}";
    std::string local_rewarded_video_order_str =
        "{\n  \"default\": \"f2,u,f1,a1,a2\",\n  \"tr\":      \"f2,u,f1,a1,a2,a3,f3\",\n"
        "  \"br\":      \"f2,u,f1,a1,a2,a3,f3\",\n  \"cn\":      \"u,f2,a1,a2,f1\",\n  \"local\":   \"\"\n}";
    std::string default_config = "a1,a2,f1,f2,u";

    // Makes this the live asset.
    void Init() { Instance = this; }
    // Banner height plus the margins above and below it.
    float BannerAreaHeight() const { return BannerHeight + BannerTopMargin + BannerBottomMargin; }

    bool operator==(const ThirdPartAsset&) const = default;

    // Reads the asset file. Every fault (unreadable file, bad JSON, a field of the wrong type, an unknown
    // field) is one log line naming the file and the field; a faulty field keeps its new-asset value.
    // Returns false when any fault was found.
    bool LoadFromFile(const std::string& path);
    // A new asset with the file's values (see LoadFromFile).
    static std::unique_ptr<ThirdPartAsset> Load(const std::string& path);
};
