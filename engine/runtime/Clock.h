#pragma once
// The wall clock ("now", dates) behind an interface, so that tests can move it.
#include <chrono>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemClock final : public WallClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

class ManualClock final : public WallClock {
public:
    explicit ManualClock(TimePoint start = TimePoint{}) : now_(start) {}
    TimePoint Now() const override { return now_; }
    void Set(TimePoint t) { now_ = t; }
    void Advance(std::chrono::milliseconds d) { now_ += d; }

private:
    TimePoint now_;
};

}  // namespace engine
