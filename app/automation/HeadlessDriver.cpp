/*
 * Advances a runtime in frames of one fixed length and feeds each of them the stored pointer
 * state. Waits in seconds become whole frame counts first, so wall-clock time plays no part.
 */
#include "app/automation/HeadlessDriver.h"

#include <cassert>
#include <cmath>

#include "engine/runtime/Runtime.h"

namespace app {

HeadlessClock::HeadlessClock(float step) : step_(step) {
    assert(step > 0.f && "a frame step must be positive");
}

void HeadlessClock::SetStep(float step) {
    assert(step > 0.f && "a frame step must be positive");
    step_ = step;
}

void HeadlessClock::Tick() {
    ++frames_;
}

int HeadlessClock::FramesFor(double seconds) const {
    // Rounding up makes the wait last at least as long as asked: at 1/60 s, 0.51 s is 30.6 steps
    // and gives 31 frames.
    if (seconds <= 0.0) return 0;
    // The tolerance keeps 1.0 s at 1/60 s from rounding up to 61 frames.
    return static_cast<int>(std::ceil(seconds / static_cast<double>(step_) - 1e-6));
}

HeadlessDriver::HeadlessDriver(engine::Runtime& runtime, float step) : runtime_(runtime), clock_(step) {}

void HeadlessDriver::SetPointer(bool pressed, engine::Vec2 position) {
    pressed_ = pressed;
    position_ = position;
}

void HeadlessDriver::Frame() {
    runtime_.Frame(clock_.Step(), pressed_, position_);
    clock_.Tick();
}

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void HeadlessDriver::RunSeconds(double seconds) {
    RunFrames(clock_.FramesFor(seconds));
}

}  // namespace app
