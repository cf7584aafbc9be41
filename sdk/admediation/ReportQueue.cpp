/*
 * Holds delayed callbacks and runs them from a per-frame routine. Post stamps a report with its
 * due time and makes sure a pump exists; the pump's loop passes the real time to DeliverDue, which
 * moves due reports into batch_ and runs them. Queue and pump point at each other, so whichever is
 * destroyed first clears the other's pointer.
 */
#include "sdk/admediation/ReportQueue.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace sdk {

void ReportPump::Awake() {
    StartRoutine(Loop());
}

void ReportPump::OnDestroy() {
    ReportQueue* queue = Queue;
    Queue = nullptr;
    if (queue == nullptr || queue->pump_ != this) return;
    // Pump and reports go before the callback, so a Post made inside OnSessionEnded starts from an
    // empty queue and can create a new pump.
    queue->pump_ = nullptr;
    queue->pending_.clear();
    if (queue->OnSessionEnded) queue->OnSessionEnded();
}

engine::Routine ReportPump::Loop() {
    for (;;) {
        co_await engine::WaitFrame{};
        if (Queue != nullptr) Queue->DeliverDue(engine::Time::RealTime());
    }
}

ReportQueue::ReportQueue(std::string pumpName) : pumpName_(std::move(pumpName)) {}

ReportQueue::~ReportQueue() {
    if (pump_ == nullptr) return;
    // Cleared before Destroy so that the pump's OnDestroy returns early and does not reach into
    // the dying queue.
    pump_->Queue = nullptr;
    if (engine::Runtime::HasCurrent()) engine::Destroy(&pump_->Object());
}

double ReportQueue::Now() {
    return engine::Runtime::HasCurrent() ? engine::Time::RealTime() : 0.0;
}

void ReportQueue::EnsurePump() {
    if (pump_ != nullptr || !engine::Runtime::HasCurrent()) return;
    engine::SceneObject& object = engine::SceneObject::Create(pumpName_);
    engine::DontDestroyOnLoad(object);
    ReportPump& pump = object.AddComponent<ReportPump>();
    pump.Queue = this;
    pump_ = &pump;
}

uint64_t ReportQueue::Post(double delaySeconds, std::function<void()> report) {
    const uint64_t id = nextId_++;
    // A negative delay counts as zero: at time 5, delays of 2 and -1 fall due at 7 and 5.
    pending_.push_back(Report{Now() + std::max(0.0, delaySeconds), id, std::move(report)});
    EnsurePump();
    return id;
}

void ReportQueue::Cancel(uint64_t id) {
    std::erase_if(pending_, [id](const Report& r) { return r.id == id; });
    // During delivery the report may already have left pending_ for batch_, so its id is noted for
    // the loop in DeliverDue to skip.
    if (delivering_) cancelledInBatch_.push_back(id);
}

void ReportQueue::DeliverDue(double now) {
    // A report that calls DeliverDue itself stops here, because batch_ is still being walked.
    if (pending_.empty() || delivering_) return;
    // A small tolerance: a delay of exactly n frames must not slip a frame through rounding.
    const double due = now + 1e-9;
    // Most frames nothing is due: find out without touching (or allocating for) the queue.
    if (std::none_of(pending_.begin(), pending_.end(), [due](const Report& r) { return r.due <= due; }))
        return;
    auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                            [due](const Report& r) { return r.due <= due; });
    if (firstLater == pending_.begin()) return;
    batch_.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
    pending_.erase(pending_.begin(), firstLater);
    // With due times 5, 9 and 4 at time 5, the 9 stays pending and 4 runs before 5; equal times
    // keep their posting order.
    std::stable_sort(batch_.begin(), batch_.end(),
                     [](const Report& a, const Report& b) { return a.due < b.due; });
    delivering_ = true;
    for (Report& report : batch_) {
        // A report may cancel a later one of the same batch.
        if (std::find(cancelledInBatch_.begin(), cancelledInBatch_.end(), report.id) !=
            cancelledInBatch_.end())
            continue;
        report.deliver();
    }
    delivering_ = false;
    batch_.clear();
    cancelledInBatch_.clear();
}

}  // namespace sdk
