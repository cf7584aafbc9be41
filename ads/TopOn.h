#pragma once
// The ad network adapter: the provider that drives the ad mediation SDK (sdk/admediation), with one unit
// per configured advert slot. Interstitials and rewarded videos use the SDK's automatic loading; banners
// are loaded once when their unit is made.
#include "ads/AdProvider.h"
#include "sdk/admediation/AdMediation.h"

class TopOn : public AdProvider,
              public sdk::admediation::InitListener,
              public sdk::admediation::LocationListener {
public:
    ~TopOn() override;

    ::Advertiser Advertiser() const override { return ::Advertiser::TopOn; }
    // Starts the SDK, waits for its answer, then makes the units of the parameters (whatever the answer).
    engine::Routine Init(AdSdkParam param) override;
    // Back from the background: the readiness poll.
    void OnApplicationPause(bool pauseStatus) override;
    // Polls the banner and interstitial units; the SDK keeps rewarded videos loaded by itself.
    void LoadIfNoAds() override;

    // The SDK's listener calls.
    void initSuccess() override;
    void initFail(const std::string& message) override;
    void didGetUserLocation(sdk::admediation::UserLocation location) override;
};
