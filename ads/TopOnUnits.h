#pragma once
// The adapter's units: each subscribes to the SDK's events of its kind and acts only on those whose
// placement id is its own unit id, and only while it is showing for a task.
#include <string>
#include <vector>

#include "ads/AdProvider.h"
#include "sdk/admediation/AdMediation.h"

class TopOnBanner : public AdBannerUnit {
public:
    // Stores both, subscribes and loads the banner at the screen's width.
    void Init(std::string unitId, ::AdProvider* provider) override;
    // Asks the banner's status (the answer is not used): a banner is always ready.
    bool IsReady() override;
    void LoadIfNoAds() override { IsReady(); }
    // Shows the banner at the bottom; the impression finishes the task.
    void Show(AdTask* task) override;
    void Hide() override;
    std::string Description() const override { return "TopOnBanner(" + UnitId + ")"; }

    void onAdImpress(const std::string& placementId);
    void onAdLoadFail(const std::string& placementId, const sdk::admediation::AdError& error);
    void onAdAutoRefresh(const std::string& placementId);
    void onAdAutoRefreshFail(const std::string& placementId, const sdk::admediation::AdError& error);
    void onAdClick(const std::string& placementId);
    void onAdClose(const std::string& placementId);
    void onAdLoad(const std::string& placementId);
    // Not subscribed.
    void onAdCloseButtonTapped(const std::string& placementId);

private:
    void RegiserEvent();
    std::vector<sdk::admediation::Subscription> subscriptions_;
};

class TopOnInterstitial : public AdInterstitialUnit {
public:
    // Stores both, subscribes and registers the unit for automatic loading.
    void Init(std::string unitId, ::AdProvider* provider) override;
    bool IsReady() override;
    void LoadIfNoAds() override { IsReady(); }
    // Shows when ready, else passes the task on at once.
    void Show(AdTask* task) override;
    std::string Description() const override { return "TopOnInterstitial(" + UnitId + ")"; }

    void onAdClose(const std::string& placementId);
    void onAdShowFailure(const std::string& placementId, const sdk::admediation::AdError& error);
    void onAdVideoFailure(const std::string& placementId, const sdk::admediation::AdError& error);
    void onAdLoadFailure(const std::string& placementId, const sdk::admediation::AdError& error);
    void onAdClick(const std::string& placementId);
    void onAdLoad(const std::string& placementId);
    void onAdShow(const std::string& placementId);
    void onAdVideoStart(const std::string& placementId);
    void onAdVideoEnd(const std::string& placementId);

private:
    void RegiserEvent();
    std::vector<sdk::admediation::Subscription> subscriptions_;
};

class TopOnRewardedVideo : public AdRewardedVideoUnit {
public:
    // Stores both, subscribes and registers the unit for automatic loading.
    void Init(std::string unitId, ::AdProvider* provider) override;
    bool IsReady() override;
    // Shows when ready, else passes the task on at once.
    void Show(AdTask* task) override;
    std::string Description() const override { return "TopOnRewardedVideo(" + UnitId + ")"; }

    void onAdClose(const std::string& placementId, bool isRewarded);
    void onRewardedVideoAdAgainPlayFail(const std::string& placementId,
                                        const sdk::admediation::AdError& error);
    void onAdLoadFail(const std::string& placementId, const sdk::admediation::AdError& error);
    void onAdClick(const std::string& placementId);
    void onAdLoad(const std::string& placementId);
    void onRewardedVideoAdAgainPlayStart(const std::string& placementId);
    void onRewardedVideoAdAgainPlayEnd(const std::string& placementId);

private:
    void RegiserEvent();
    std::vector<sdk::admediation::Subscription> subscriptions_;
};
