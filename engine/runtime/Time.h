#pragma once
// Game time (scaled), real time and the frame count of the current runtime.
#include <cstdint>

#include "engine/runtime/Clock.h"

namespace engine {

struct TimeState {
    double time = 0.0;          // game seconds since start: sum of delta x time scale
    double unscaledTime = 0.0;  // real seconds since start
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double RealTime();
    static uint64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static WallClock::TimePoint Now();  // through the runtime's injectable wall clock
};

}  // namespace engine
