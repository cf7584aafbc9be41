#pragma once
// Running a runtime's frames from a test: a count of frames, a stretch of time, or until something
// holds. Fixtures step through these, so "half a second" is the same number of frames in every test.
#include "engine/runtime/Runtime.h"

namespace engine::testing {

// One frame of a 60 Hz display, the rate the game is tuned for.
inline constexpr float kFrame = 1.f / 60.f;

inline void RunFrames(Runtime& runtime, int count, float step = kFrame) {
    for (int i = 0; i < count; ++i) runtime.Frame(step);
}

// The whole number of 60 Hz frames nearest to `seconds` (0.5 s is 30 frames, 0.505 s is 30 too).
inline int FramesIn(float seconds) {
    return static_cast<int>(seconds * 60.f + 0.5f);
}

// `seconds` of 60 Hz frames, rounded to the nearest frame.
inline void RunSeconds(Runtime& runtime, float seconds) {
    RunFrames(runtime, FramesIn(seconds));
}

// Runs frames of `step` until `done()` holds, checked before each frame, for at most `limit` frames.
// Returns the number of frames run, or -1 when `done()` still does not hold after the last of them.
template <typename Done>
int RunUntil(Runtime& runtime, int limit, float step, Done&& done) {
    for (int frames = 0; frames < limit; ++frames) {
        if (done()) return frames;
        runtime.Frame(step);
    }
    return done() ? limit : -1;
}

// The same at 60 Hz.
template <typename Done>
int RunUntil(Runtime& runtime, int limit, Done&& done) {
    return RunUntil(runtime, limit, kFrame, done);
}

}  // namespace engine::testing
