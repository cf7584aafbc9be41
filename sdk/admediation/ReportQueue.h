#pragma once
// Reports of an outside service, each due at a moment of the runtime's real time and delivered on the
// main thread between frames by a pump object that the queue creates in the current runtime when needed.
// Used by the ad mediation and remote configuration stand-ins.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace sdk {

class ReportQueue;

// Delivers one queue's due reports once per frame, at the step-sequence step.
class ReportPump : public engine::Component {
public:
    ReportQueue* Queue = nullptr;  // borrowed; cleared by whichever of the two goes first

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Loop();
};

class ReportQueue {
public:
    explicit ReportQueue(std::string pumpName);
    ~ReportQueue();
    ReportQueue(const ReportQueue&) = delete;
    ReportQueue& operator=(const ReportQueue&) = delete;

    // Queues a report due `delaySeconds` of real time from now (at the earliest in the next frame);
    // returns an id for Cancel.
    uint64_t Post(double delaySeconds, std::function<void()> report);
    // Drops a report that has not been delivered; unknown ids are ignored.
    void Cancel(uint64_t id);
    // Delivers, in order of due time then of posting, the reports that were due at the call's start.
    void DeliverDue(double now);
    // Drops every pending report.
    void Clear() { pending_.clear(); }
    size_t PendingCount() const { return pending_.size(); }
    // The current runtime's real time; 0 without a runtime.
    static double Now();
    // Called when the pump goes away with its runtime: the pending reports belonged to that session and
    // are dropped first.
    std::function<void()> OnSessionEnded;

private:
    friend class ReportPump;
    void EnsurePump();

    struct Report {
        double due = 0.0;
        uint64_t id = 0;
        std::function<void()> deliver;
    };
    std::string pumpName_;
    std::vector<Report> pending_;
    std::vector<Report> batch_;  // the reports being delivered; reused between pumps
    std::vector<uint64_t> cancelledInBatch_;
    bool delivering_ = false;
    uint64_t nextId_ = 1;
    ReportPump* pump_ = nullptr;
};

}  // namespace sdk
