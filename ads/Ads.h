#pragma once
// The ad scheduler: turns banner, interstitial and rewarded-video requests into tasks that walk the
// chain of units serving the placement, decides whether an interstitial may show now (pacing), starts
// the ad providers and polls them for fresh adverts. Lives for the whole run.
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "ads/AdProvider.h"
#include "ads/AdTask.h"
#include "ads/AdTypes.h"
#include "ads/ThirdPartAsset.h"
#include "engine/runtime/Clock.h"
#include "engine/scene/Component.h"

class Ads : public engine::Component {
public:
    using ProviderKind = std::function<std::unique_ptr<AdProvider>()>;
    struct ParamFactory {
        ::Advertiser Advertiser;
        std::function<AdSdkParam()> Create;
    };

    Ads();

    static inline Ads* Instance = nullptr;
    ::ThirdPartAsset* ThirdPartAsset = nullptr;  // set by the scene; new-asset values when left empty
    static inline bool CanShowBanner = false;
    float ScheduleInterval = 1800.f;  // seconds of game time between reload polls
    std::vector<std::unique_ptr<AdProvider>> m_providers;
    std::vector<std::unique_ptr<AdTask>> m_tasks;           // requests whose callback has not run yet
    float m_startTime = std::numeric_limits<float>::max();  // start-up or last reload poll, game time
    engine::WallClock::TimePoint LastInterstitialTime{};
    int m_lastInterstitialLevel = -100;
    int LastRewardVideoLevel = 0;  // written by the coin reward popup
    static inline bool DEBUG = false;

    // Provider kinds in registration order (the order of every request chain): TopOn.
    std::vector<ProviderKind> ProviderKinds;
    // Start parameters by network; a later factory for the same network wins.
    std::vector<ParamFactory> ParamFactories;

    // Requests a banner.
    void ShowBanner(AdCallback callback);
    // Hides every banner unit; a banner request in flight is not cancelled.
    void HideBanner();
    // Requests an interstitial; the caller applies CanPlayInterstitial first.
    void ShowInterstitial(AdCallback callback);
    // Requests a rewarded video for a placement.
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
    // Whether some unit of the placement has an advert ready.
    bool IsRewardedVideoReady(AdPlacement placement) const;
    // The pacing rule: whether an interstitial may show at this level now.
    bool CanPlayInterstitial(int currentLevel);
    // Records an interstitial shown at this level, now.
    void PlayedInterstitialAds(int currentLevel);
    // Removes a task whose outcome is about to reach its requester.
    void OnTaskCompleted(AdTask* task);
    // Start-up: remote configuration, providers, pacing reset, reload poll.
    void Init();
    // Resets the pacing state.
    void InitControl();
    // The pacing inputs: rule (0 time, else level), start level, seconds and levels between interstitials.
    void GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval, int& levelInterval) const;
    // The reload poll; schedules itself again.
    void LoadIfNoAdsSchedule();
    // Start parameters of the TopOn network from the settings asset.
    AdSdkParam CreateTopOnSDKParam() const;
    // The game went to the background (true) or came back (false).
    void OnApplicationPause(bool pauseStatus);

    // The settings in force: the scene's asset, else new-asset values.
    const ::ThirdPartAsset& Settings() const {
        return ThirdPartAsset != nullptr ? *ThirdPartAsset : defaults_;
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Links the units serving a placement into a chain; returns its head or null.
    AdUnit* BuildChain(AdPlacement placement);
    // Creates and starts the providers; false when start-up must stop.
    bool StartProviders();
    // Creates a task for the chain's head, sets it walking and keeps it until its callback has run.
    void Enqueue(AdFormat format, AdUnit* head, AdCallback callback);

    ::ThirdPartAsset defaults_;
};
