#pragma once
// Deterministic frames for runs without a window: every frame lasts the same fixed step (1/60 s by default),
// so the same seed and the same input give the same run. Scripts play through it, in the window-less run
// and in the browser page alike.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace app {

class HeadlessClock {
public:
    explicit HeadlessClock(float step = 1.f / 60.f);
    // Seconds per frame.
    float Step() const { return step_; }
    void SetStep(float step);
    // Counts one frame of `Step()` seconds.
    void Tick();
    // Frames counted so far and the time they add up to.
    uint64_t Frames() const { return frames_; }
    double Elapsed() const { return static_cast<double>(frames_) * step_; }
    // Frames needed for at least `seconds` to pass (a whole number of steps; 0 for none).
    int FramesFor(double seconds) const;

private:
    float step_;
    uint64_t frames_ = 0;
};

// Runs a runtime frame by frame on the fixed clock with a scripted primary pointer.
class HeadlessDriver {
public:
    explicit HeadlessDriver(engine::Runtime& runtime, float step = 1.f / 60.f);

    // The pointer state that the next frames see, until changed.
    void SetPointer(bool pressed, engine::Vec2 position);
    void MovePointer(engine::Vec2 position) { position_ = position; }
    bool PointerPressed() const { return pressed_; }
    engine::Vec2 PointerPosition() const { return position_; }

    // One frame of the fixed step.
    void Frame();
    void RunFrames(int count);
    // Frames until at least `seconds` have passed.
    void RunSeconds(double seconds);

    // The fixed clock (its step may be changed between frames) and the runtime being driven.
    HeadlessClock& Clock() { return clock_; }
    engine::Runtime& GetRuntime() { return runtime_; }

private:
    engine::Runtime& runtime_;
    HeadlessClock clock_;
    bool pressed_ = false;
    engine::Vec2 position_{};
};

}  // namespace app
