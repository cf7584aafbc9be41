#pragma once
// Keeps the running step sequences and the delayed calls, each bound to its owning component.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
struct TimeState;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the sequence at once up to its first wait; a sequence that ends there is never kept.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    // Step 4: frame waits begun in an earlier frame, ended timed waits and met conditions resume.
    void ResumeWaiting(const TimeState& time);
    // Step 9: end-of-frame waits resume.
    void ResumeEndOfFrame(const TimeState& time);
    // Drops finished and stopped sequences (end of frame).
    void Collect();
    size_t RunningCount() const;
    bool IsRunning(RoutineId id) const;

private:
    struct Slot {
        Routine::Handle top;
        Component* owner = nullptr;
        uint64_t id = 0;
        bool stopped = false;
        bool running = false;
    };
    void Step(size_t index);
    static Routine::Handle Innermost(Routine::Handle h);
    static void DestroyChain(Routine::Handle top);
    bool Ready(const Slot& slot, const TimeState& time, bool endOfFrame) const;
    void ResumeWhere(const TimeState& time, bool endOfFrame);

    std::vector<Slot> slots_;
    uint64_t nextId_ = 1;
};

class InvokeScheduler {
public:
    void Add(Component* owner, std::string name, double due, float interval, std::function<void()> call);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;
    // Step 5: runs every call whose game time has come (a repeating call is rescheduled).
    void RunDue(double gameTime);
    void Collect();

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        double due = 0.0;
        float interval = -1.f;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    bool hasCancelled_ = false;
};

}  // namespace engine
