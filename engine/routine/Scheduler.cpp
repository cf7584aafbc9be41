/*
 * Runs step sequences and delayed calls from the frame loop. A wait stores its kind, frame and
 * deadline in the promise of the sequence that awaits; a resume pass tests the innermost sequence
 * of each slot and steps those that are ready. Nested sequences are linked by parent and child
 * handles, and the scheduler owns the whole chain. Stopping and cancelling leave the entry in its
 * vector, marked; Collect removes it later and must not be called from inside a step or a delayed
 * call, since both go on by index.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine {

// Returning from here takes the coroutine to its final suspend, so Step sees it as done, just like
// a normal end; the exception does not reach a parent.
void Routine::promise_type::unhandled_exception() {
    // No exception crosses the frame loop: a sequence that throws is ended and logged.
    Log::Error("step sequence ended by an exception");
}

// Takes the frame out of the Routine, whose destructor would otherwise destroy it; from here on
// Step or DestroyChain frees it.
void Routine::await_suspend(Handle awaiting) noexcept {
    Handle child = Release();
    awaiting.promise().child = child;
    child.promise().parent = awaiting;
    awaiting.promise().wait = WaitKind::None;
    // The child runs at once, inside the awaiting sequence's step.
    child.resume();
}

namespace {
void SetWait(Routine::Handle handle, WaitKind kind, double deadline) {
    auto& promise = handle.promise();
    promise.wait = kind;
    promise.deadline = deadline;
    promise.frame = Runtime::Current().TimeData().frameCount;
}
}  // namespace

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::Frame, 0.0);
}
// A wait of 0.5 s begun at game time 10 gets the deadline 10.5. Timed waits compare only the
// clock, not the frame.
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::GameTime, Runtime::Current().TimeData().time + seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::RealTime, Runtime::Current().TimeData().unscaledTime + seconds);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::EndOfFrame, 0.0);
}
// The condition moves into the promise, where Ready can call it on later passes.
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, WaitKind::Until, 0.0);
    h.promise().until = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.top) DestroyChain(s.top);
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// The handle must not be null. Inner frames go first, since they may refer to locals of the
// sequence awaiting them, and the parent link is read before destroy frees the promise that holds
// it.
void RoutineScheduler::DestroyChain(Routine::Handle top) {
    Routine::Handle inner = Innermost(top);
    while (inner) {
        Routine::Handle parent = inner.promise().parent;
        inner.destroy();
        inner = parent;
    }
}

void RoutineScheduler::Step(size_t index) {
    // Resume the innermost sequence; when a nested one ends, its parent goes on in the same step.
    // The slot is re-read by index after every resume: sequences may start others (growing the vector).
    slots_[index].running = true;
    Routine::Handle handle = Innermost(slots_[index].top);
    handle.promise().wait = WaitKind::None;
    handle.resume();
    // A sequence stopped during its own step does not hand on to its parent.
    while (!slots_[index].stopped && handle.done()) {
        Routine::Handle parent = handle.promise().parent;
        if (!parent) break;
        // Unlinked before the frame is freed, or Innermost would follow a dead handle.
        parent.promise().child = nullptr;
        handle.destroy();
        handle = parent;
        handle.resume();
    }
    Slot& slot = slots_[index];
    slot.running = false;
    // A finished sequence is marked stopped as well, which is what lets Collect drop its slot.
    if (slot.stopped || slot.top.done()) {
        DestroyChain(slot.top);
        slot.top = nullptr;
        slot.stopped = true;
    }
}

// The first step runs before this returns, so a sequence that ends or is stopped within it gives
// an empty id, as an invalid routine does.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    uint64_t id = nextId_++;
    slots_.push_back(Slot{routine.Release(), owner, id});
    size_t index = slots_.size() - 1;
    Step(index);
    return slots_[index].stopped ? RoutineId{} : RoutineId{id};
}

// A running sequence is only marked, because destroying a coroutine while it executes is
// undefined; it runs on to its next suspension and Step then destroys it.
void RoutineScheduler::Stop(RoutineId id) {
    for (Slot& slot : slots_) {
        if (slot.id != id.value || slot.stopped) continue;
        slot.stopped = true;
        if (!slot.running && slot.top) {
            DestroyChain(slot.top);
            slot.top = nullptr;
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Slot& slot : slots_) {
        if (slot.owner != owner || slot.stopped) continue;
        slot.stopped = true;
        if (!slot.running && slot.top) {
            DestroyChain(slot.top);
            slot.top = nullptr;
        }
    }
}

// A frame wait begun in frame 10 is ready in frame 11, an end-of-frame wait begun in frame 10
// already at the end of frame 10. The small slack on deadlines accepts a clock that rounding left
// just short.
bool RoutineScheduler::Ready(const Slot& slot, const TimeState& time, bool endOfFrame) const {
    if (slot.stopped || slot.running || !slot.top || slot.top.done()) return false;
    const auto& promise = Innermost(slot.top).promise();
    if (endOfFrame) return promise.wait == WaitKind::EndOfFrame && promise.frame <= time.frameCount;
    switch (promise.wait) {
        case WaitKind::Frame:
            return promise.frame < time.frameCount;
        case WaitKind::GameTime:
            return time.time >= promise.deadline - 1e-9;
        case WaitKind::RealTime:
            return time.unscaledTime >= promise.deadline - 1e-9;
        case WaitKind::Until:
            // WaitUntil tested the condition before suspending, so the next test is left to a
            // later frame.
            return promise.frame < time.frameCount && promise.until && promise.until();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeWhere(const TimeState& time, bool endOfFrame) {
    // Only the sequences present now; those started while resuming wait for the next pass.
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i)
        if (Ready(slots_[i], time, endOfFrame)) Step(i);
}

void RoutineScheduler::ResumeWaiting(const TimeState& time) {
    ResumeWhere(time, false);
}
void RoutineScheduler::ResumeEndOfFrame(const TimeState& time) {
    ResumeWhere(time, true);
}

void RoutineScheduler::Collect() {
    std::erase_if(slots_, [](const Slot& s) { return s.stopped && !s.running; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.stopped; }));
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [id](const Slot& s) { return s.id == id.value && !s.stopped; });
}

void InvokeScheduler::Add(Component* owner, std::string name, double due, float interval,
                          std::function<void()> call) {
    entries_.push_back(Entry{owner, std::move(name), due, interval, std::move(call)});
}

// Only marks, so a call run by RunDue may cancel entries, its own included, without shifting the
// others.
void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.name == name) e.cancelled = hasCancelled_ = true;
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.cancelled = hasCancelled_ = true;
}

bool InvokeScheduler::IsPending(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.name == name; });
}

// Runs a due entry at most once per pass, in the order added. A repeat due at 1.0 with interval
// 0.5 runs once at game time 2.2 and is then due at 1.5, so it catches up by one run per pass.
void InvokeScheduler::RunDue(double gameTime) {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].due > gameTime + 1e-9) continue;
        // Move the call out: it may add entries (reallocating) or cancel this one. Entries are only
        // appended while running, so index i stays valid.
        std::function<void()> call = std::move(entries_[i].call);
        // A negative interval means a single call; zero repeats, with the due time moved on by
        // 0.0001 s.
        const bool once = entries_[i].interval < 0.f;
        if (once) {
            // Marked before the call, so the entry no longer counts as pending inside it and the
            // call can add itself again under the same name.
            entries_[i].cancelled = hasCancelled_ = true;
        } else {
            entries_[i].due += std::max(entries_[i].interval, 1e-4f);
        }
        call();
        // Looked up by index again, since the call may have reallocated the vector; a repeat that
        // cancelled itself does not get its function back.
        if (!once && !entries_[i].cancelled) entries_[i].call = std::move(call);
    }
}

void InvokeScheduler::Collect() {
    if (!hasCancelled_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
    hasCancelled_ = false;
}

}  // namespace engine
