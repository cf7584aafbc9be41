/*
 * Turns a point in normalised time into progress along a chosen curve. A table pairs each curve
 * function with its name in enum order, and Lookup is the way from an Ease to its row. EaseValue
 * clamps time before it calls the curve, while EaseCurve hands out the bare function, so its
 * caller must keep t within 0 to 1. Nothing here holds state, so calls can come in any order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves: about 10% past the end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1.f - std::cos(t * kPi * 0.5f);
}
float OutSine(float t) {
    return std::sin(t * kPi * 0.5f);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1.f) * 0.5f;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return t * (2.f - t);
}
float InOutQuad(float t) {
    if (t < 0.5f) return 2.f * t * t;
    float u = -2.f * t + 2.f;
    return 1.f - u * u * 0.5f;
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    float u = 1.f - t;
    return 1.f - u * u * u;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4.f * t * t * t;
    float u = -2.f * t + 2.f;
    return 1.f - u * u * u * 0.5f;
}
float InBack(float t) {
    return t * t * ((kBack + 1.f) * t - kBack);
}
float OutBack(float t) {
    float u = t - 1.f;
    return 1.f + u * u * ((kBack + 1.f) * u + kBack);
}
float InOutBack(float t) {
    if (t < 0.5f) {
        float u = 2.f * t;
        return u * u * ((kBackInOut + 1.f) * u - kBackInOut) * 0.5f;
    }
    float u = 2.f * t - 2.f;
    return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) * 0.5f;
}
// Four parabolic arcs. Since n is d squared, neighbouring arcs meet at 1: the second is centred on
// 1.5 / d, bottoms out at 0.75 and gains n * (0.5 / d) * (0.5 / d) = 0.25 on either side.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}
float InOutBounce(float t) {
    if (t < 0.5f) return (1.f - OutBounce(1.f - 2.f * t)) * 0.5f;
    return (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
}

struct Entry {
    EaseFunction curve;
    const char* name;
};

// Rows must follow the order of Ease, since the enum value is the index. The array size rejects
// extra rows, but a missing one would leave a null curve.
constexpr std::array<Entry, static_cast<size_t>(Ease::Count)> kTable{{
    {Linear, "Linear"},
    {InSine, "InSine"},
    {OutSine, "OutSine"},
    {InOutSine, "InOutSine"},
    {InQuad, "InQuad"},
    {OutQuad, "OutQuad"},
    {InOutQuad, "InOutQuad"},
    {InCubic, "InCubic"},
    {OutCubic, "OutCubic"},
    {InOutCubic, "InOutCubic"},
    {InBack, "InBack"},
    {OutBack, "OutBack"},
    {InOutBack, "InOutBack"},
    {InBounce, "InBounce"},
    {OutBounce, "OutBounce"},
    {InOutBounce, "InOutBounce"},
}};

const Entry& Lookup(Ease ease) {
    auto index = static_cast<size_t>(ease);
    assert(index < kTable.size() && "ease outside the table");
    // With asserts compiled out, a value outside the table falls back to row 0, Linear.
    return kTable[index < kTable.size() ? index : 0];
}

}  // namespace

EaseFunction EaseCurve(Ease ease) {
    return Lookup(ease).curve;
}

float EaseValue(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return Lookup(ease).curve(t);
}

const char* EaseName(Ease ease) {
    return Lookup(ease).name;
}

}  // namespace engine
