/*
 * Each call reads or writes the values of whichever runtime is current at that moment, so nothing
 * is cached here.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Runtime.h"

namespace engine {

float Time::DeltaTime() {
    return Runtime::Current().TimeData().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Runtime::Current().TimeData().unscaledDeltaTime;
}
double Time::GameTime() {
    return Runtime::Current().TimeData().time;
}
double Time::RealTime() {
    return Runtime::Current().TimeData().unscaledTime;
}
uint64_t Time::FrameCount() {
    return Runtime::Current().TimeData().frameCount;
}
float Time::TimeScale() {
    return Runtime::Current().TimeData().timeScale;
}
// A negative scale is stored as 0, so game time can stop but not run backwards: -0.5 gives 0.
void Time::SetTimeScale(float scale) {
    Runtime::Current().TimeData().timeScale = scale < 0.f ? 0.f : scale;
}
WallClock::TimePoint Time::Now() {
    return Runtime::Current().Clock().Now();
}

}  // namespace engine
