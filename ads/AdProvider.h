#pragma once
// The seam for ad networks: a provider stands for one network, a unit for one advert slot it serves.
// The scheduler (Ads.h) builds request chains from the providers' units and hands each unit the task
// it should try to show. The one concrete network is the adapter in TopOn.h.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "engine/routine/Routine.h"

class AdTask;
class AdProvider;

class AdUnit {
public:
    virtual ~AdUnit() = default;

    ::AdProvider* AdProvider = nullptr;  // the owner
    AdUnit* NextUnit = nullptr;          // the next unit of the current request's chain; set by the scheduler
    AdTask* Task = nullptr;              // the request being shown; null when idle
    std::string UnitId;

    // Stores the unit id and the owning provider.
    virtual void Init(std::string unitId, ::AdProvider* provider);
    // Whether an advert is loaded and can be shown now.
    virtual bool IsReady() { return false; }
    // Polls the network for an advert when none is loaded.
    virtual void LoadIfNoAds() {}
    // Tries to show an advert for the task: either task->Next() at once, or keep the task and report its
    // outcome (OnFinished / Next) later.
    virtual void Show(AdTask* task);
    // How the unit appears in the scheduler's log lines.
    virtual std::string Description() const;
};

class AdBannerUnit : public AdUnit {
public:
    // Takes the banner off the screen.
    virtual void Hide() {}
};

class AdInterstitialUnit : public AdUnit {};

class AdRewardedVideoUnit : public AdUnit {};

class AdProvider {
public:
    virtual ~AdProvider() = default;

    std::map<AdPlacement, std::vector<std::unique_ptr<AdUnit>>> Units;  // filled by Init
    bool IsIniting = false;
    bool IsInited = false;  // stays false after a failed start; there is no second attempt

    // The network this provider stands for.
    virtual ::Advertiser Advertiser() const = 0;
    // Starts the network; the scheduler runs the sequence until the provider is usable or has failed.
    virtual engine::Routine Init(AdSdkParam param) = 0;
    // The scheduler is going away.
    virtual void OnDestroy() {}
    // The game went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}
    // The scheduler's reload poll.
    virtual void LoadIfNoAds() {}
    // The units serving a placement, in the order they are tried; none until the start succeeded.
    virtual std::span<const std::unique_ptr<AdUnit>> GetUnits(AdPlacement placement) const;
};
