#pragma once
// One advert request walking the chain of units that serve its placement, until one unit shows an
// advert or the chain runs out. Its outcome reaches the requester one frame after it is fixed.
#include "ads/AdTypes.h"
#include "engine/routine/Routine.h"

class Ads;
class AdUnit;

class AdTask {
public:
    // A task of the scheduler `ads`, whose step sequences run on it; `unit` is the chain's head or null.
    AdTask(Ads& ads, AdFormat format, AdCallback callback, AdUnit* unit);
    AdTask(const AdTask&) = delete;
    AdTask& operator=(const AdTask&) = delete;

    AdFormat Format;
    AdCallback Callback;
    AdUnit* Unit;            // the unit being tried
    bool m_started = false;  // the head has been tried

    // The outcome is fixed; a second outcome is ignored.
    bool IsFinished() const { return isFinished_; }

    // The current unit cannot serve the request: one frame later, try the next one.
    void Next();
    // Fixes the outcome; one frame later the task leaves the scheduler and the callback runs.
    void OnFinished(Advertiser ad, bool isShowSucc, bool isRewarded);
    // A shown advert without a reward.
    void OnAdCompletedSuccess(Advertiser ad) { OnFinished(ad, true, false); }
    // A shown advert that may have earned its reward.
    void OnAdCompletedSuccess(Advertiser ad, bool isRewarded) { OnFinished(ad, true, isRewarded); }

private:
    static engine::Routine NextCo(AdTask* task);
    static engine::Routine FinishCo(Ads* ads, AdTask* task, Advertiser ad, bool isShowSucc, bool isRewarded);

    Ads& ads_;
    bool isFinished_ = false;
};
