/*
 * Starts the mediation SDK and suspends until a success or failure call clears IsIniting, then
 * builds one unit per configured id, grouped by placement in Units. The return from the background
 * later polls units from that same map.
 */
#include "ads/TopOn.h"

#include <memory>
#include <string>

#include "ads/ThirdPartAsset.h"
#include "ads/TopOnUnits.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<AdUnit> MakeUnit(AdPlacement placement) {
    switch (placement) {
        case AdPlacement::Banner:
            return std::make_unique<TopOnBanner>();
        case AdPlacement::Interstitial:
            return std::make_unique<TopOnInterstitial>();
        default:
            return std::make_unique<TopOnRewardedVideo>();
    }
}

}  // namespace

// The object is registered under two listener interfaces, so each registration is withdrawn
// through its own base; otherwise the SDK could call into a destroyed object.
TopOn::~TopOn() {
    sdk::admediation::MediationSdk& sdk = sdk::admediation::Sdk();
    sdk.ForgetListener(static_cast<sdk::admediation::InitListener*>(this));
    sdk.ForgetListener(static_cast<sdk::admediation::LocationListener*>(this));
}

engine::Routine TopOn::Init(AdSdkParam param) {
    // Set before the SDK is started: an answer arriving within the Init call would otherwise be
    // overwritten and the wait below would never end.
    IsIniting = true;
    sdk::admediation::MediationSdk& sdk = sdk::admediation::Sdk();
    sdk.SetDebugLog(ThirdPartAsset::Instance != nullptr ? ThirdPartAsset::Instance->DebugLog : true);
    sdk.GetUserLocation(this);
    sdk.Init(param.appid, param.appkey, this);
    while (IsIniting) co_await engine::WaitFrame{};
    for (const auto& [placement, unitIds] : param.Units) {
        // Placements repeated in the parameters add to the same list, in the order configured.
        auto& list = Units[placement];
        for (const std::string& unitId : unitIds) {
            std::unique_ptr<AdUnit> unit = MakeUnit(placement);
            unit->Init(unitId, this);
            list.push_back(std::move(unit));
        }
    }
}

void TopOn::initSuccess() {
    engine::Log::Info("Developer Develop callback SDK initSuccess");
    IsIniting = false;
    IsInited = true;
}

void TopOn::initFail(const std::string& message) {
    engine::Log::Info("Developer callback SDK initFail:" + message);
    IsIniting = false;
}

void TopOn::didGetUserLocation(sdk::admediation::UserLocation location) {
    engine::Log::Info("Developer callback didGetUserLocation(): " +
                      std::to_string(static_cast<int>(location)));
    sdk::admediation::MediationSdk& sdk = sdk::admediation::Sdk();
    // The dialog appears only while the consent level is unknown, so a user in the EU with a
    // recorded choice is not asked again.
    if (location == sdk::admediation::UserLocation::InEu &&
        sdk.GetConsentLevel() == sdk::admediation::ConsentLevel::Unknown)
        sdk.ShowConsentDialog();
}

void TopOn::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) LoadIfNoAds();
}

void TopOn::LoadIfNoAds() {
    for (const auto& [placement, units] : Units) {
        // Compares enum values, so the poll depends on rewarded placements being numbered above
        // Interstitial.
        if (static_cast<int>(placement) > static_cast<int>(AdPlacement::Interstitial)) continue;
        for (const auto& unit : units) unit->LoadIfNoAds();
    }
}
