#include "ads/AdsRemoteConfig.h"

#include <string>

#include "ads/Logger.h"
#include "ads/ThirdPartAsset.h"

void AdsRemoteConfig::Init() {
    const ThirdPartAsset* settings = ThirdPartAsset::Instance;
    if (settings != nullptr && !settings->EnableRemoteConfig) return;
    Logger::Log("remote configuration is not built yet; the settings' defaults apply");
}

void AdsRemoteConfig::GetInterstitialRuler(int& startLevel, int& interval) {
    const ThirdPartAsset fallback;
    const ThirdPartAsset& settings =
        ThirdPartAsset::Instance != nullptr ? *ThirdPartAsset::Instance : fallback;
    startLevel = settings.default_interstitial_start_level;
    interval = settings.default_interstitial_start_interval;
    Logger::Log("remote configuration is not initialized; default interstitial ruler " +
                std::to_string(startLevel) + "|" + std::to_string(interval));
}

std::string_view AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    switch (placement) {
        case AdPlacement::Banner:
            return ad_banner;
        case AdPlacement::Interstitial:
            return ad_inter;
        default:
            return ad_config;
    }
}
