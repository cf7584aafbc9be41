#include "app/ads/AdServices.h"

#include <memory>

#include "app/ads/TestAdverts.h"
#include "engine/core/Log.h"
#include "sdk/admediation/LocalMediation.h"
#include "sdk/admediation/MediationConfig.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/locale/Locale.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "sdk/social/LocalSocialSdk.h"

namespace app {
void InstallAdServices(const AdServicesOptions& options) {
    sdk::admediation::MediationConfig config;
    if (!options.adNetworkPath.empty()) {
        if (config.LoadFromFile(options.adNetworkPath)) {
            engine::Log::Info("admediation: behaviour from " + options.adNetworkPath);
        }
    }
    auto mediation = std::make_unique<sdk::admediation::LocalMediation>(config);
    const sdk::admediation::AdvertLook look = mediation->Config().adverts;
    const bool house = look == sdk::admediation::AdvertLook::AppDefault
                           ? options.houseAdverts
                           : look == sdk::admediation::AdvertLook::House;
    if (options.drawAdverts) mediation->SetPresenter(std::make_unique<TestAdPresenter>(*mediation, house));
    sdk::admediation::Install(std::move(mediation));

    sdk::remoteconfig::LocalRemoteConfigOptions remote;
    remote.source = options.remoteConfigSource;
    sdk::remoteconfig::Install(std::make_unique<sdk::remoteconfig::LocalRemoteConfig>(remote));

    sdk::locale::SetCountryOverride(options.country);
    if (!options.country.empty()) engine::Log::Info("locale: country set to " + options.country);
}

void InstallMeasurementServices(const std::string& socialSdkPath) {
    sdk::social::LocalSocialConfig config;
    if (!socialSdkPath.empty() && config.LoadFromFile(socialSdkPath))
        engine::Log::Info("social sdk: behaviour from " + socialSdkPath);
    sdk::social::Install(std::make_unique<sdk::social::LocalSocialSdk>(config));
    sdk::attribution::ClearCalls();
}

}  // namespace app
