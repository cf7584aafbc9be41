/*
 * Walks one request along its chain of units in routines that run on the scheduler, each waiting a
 * frame before it acts. Next starts NextCo, which picks a unit and calls its Show; the unit
 * answers with Next again or with OnFinished, and an exhausted chain ends in OnFinished with no
 * advertiser. The first OnFinished sets isFinished_ and starts FinishCo, which takes the task out
 * of the scheduler before it calls the requester.
 */
#include "ads/AdTask.h"

#include <exception>
#include <string>
#include <utility>

#include "ads/AdProvider.h"
#include "ads/Ads.h"
#include "ads/Logger.h"
#include "analytics/GAWrapper.h"
#include "engine/core/Log.h"

namespace {
const char* FlagText(bool flag) {
    return flag ? "true" : "false";
}
}  // namespace

AdTask::AdTask(Ads& ads, AdFormat format, AdCallback callback, AdUnit* unit)
    : Format(format), Callback(std::move(callback)), Unit(unit), ads_(ads) {}

void AdTask::Next() {
    // A unit reporting after the outcome is fixed would walk a task that is about to go away.
    if (isFinished_) return;
    ads_.StartRoutine(NextCo(this));
}

engine::Routine AdTask::NextCo(AdTask* task) {
    co_await engine::WaitFrame{};
    engine::Log::Info("AdTask:NextCo:1");
    // The first pass tries the head as given; later passes advance first. A chain of A and B shows
    // A, then B, then reaches null and finishes with None.
    if (!task->m_started) {
        task->m_started = true;
    } else if (task->Unit != nullptr) {
        task->Unit = task->Unit->NextUnit;
    }
    engine::Log::Info("AdTask:NextCo:2:" +
                      (task->Unit != nullptr ? task->Unit->Description() : std::string("null")));
    if (task->Unit != nullptr) {
        task->Unit->Show(task);
    } else {
        task->OnFinished(Advertiser::None, false, false);
    }
}

void AdTask::OnFinished(Advertiser ad, bool isShowSucc, bool isRewarded) {
    if (isFinished_) return;
    isFinished_ = true;
    engine::Log::Info("AdTask:OnFinished(" + std::string(ToString(ad)) + ", " + FlagText(isShowSucc) + ", " +
                      FlagText(isRewarded) + ")");
    ads_.StartRoutine(FinishCo(&ads_, this, ad, isShowSucc, isRewarded));
}

engine::Routine AdTask::FinishCo(Ads* ads, AdTask* task, Advertiser ad, bool isShowSucc, bool isRewarded) {
    co_await engine::WaitFrame{};
    // Take what is needed first: leaving the scheduler frees the task.
    AdCallback callback = std::move(task->Callback);
    const AdFormat format = task->Format;
    ads->OnTaskCompleted(task);
    // An exception from the requester is logged and ends the routine, so the interstitial event
    // below follows only a callback that returned normally.
    try {
        callback(isShowSucc, isRewarded, ad);
    } catch (const std::exception& error) {
        Logger::Log(std::string("AdTask callback failed: ") + error.what());
        co_return;
    } catch (...) {
        Logger::Log("AdTask callback failed");
        co_return;
    }
    if (format == AdFormat::Interstitial && isShowSucc && GAWrapper::Instance != nullptr)
        GAWrapper::Instance->Ad_Interstitial_Show_Succ();
}
