#pragma once
// Puts the banner on screen and keeps it there: requests it from the ad scheduler 3 s after start,
// retries every second until one has been shown, and refreshes an EngineAd banner every 40 s.
// Lives for the whole run.
#include <memory>

#include "ads/AdTypes.h"
#include "engine/scene/Component.h"

class BannerAd : public engine::Component {
public:
    static inline BannerAd* Instance = nullptr;

    bool m_isRequiring = false;  // a banner request is in flight
    bool m_canShow = true;       // a refresh may hide and re-request the banner now

    // Asks the scheduler for a banner.
    void Require();
    // The outcome of a banner request: a failure retries 1 s later; an EngineAd banner refreshes in 40 s.
    void Callback(bool succ, bool reward, Advertiser ad);
    // Hides the banner and requests a new one 0.5 s later, or waits a second while showing is held back.
    void RefreshEngineBanner();
    // Allows or holds back the refresh.
    void SetCanShow(bool can) { m_canShow = can; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ScheduleRequire(float delay);

    bool warnedNoScheduler_ = false;
    // Cleared on destruction, so that a late outcome never reaches a removed component.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
