#pragma once
// Small value types: integer and float ranges (with a "min-max" text form), a tolerant comparer for
// float ranges, and a polar coordinate.
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace framework {

struct IntRange {
    int Min = 0;
    int Max = 0;

    // Min <= v <= Max.
    bool In(int v) const { return Min <= v && v <= Max; }
};

struct FloatRange {
    float Min = 0.f;
    float Max = 0.f;

    // (Min + Max) / 2.
    float Midlle() const { return (Min + Max) * 0.5f; }
    // Max - Min.
    float Distance() const { return Max - Min; }
    // Where x lies between Min (0) and Max (1), not clamped.
    float Percent(float x) const { return (x - Min) / (Max - Min); }
    // "Min-Max" (split at every '-'); none when there is no hyphen or a bound is not a number.
    static std::optional<FloatRange> Parse(std::string_view text);
};

// Equality of float ranges by Min alone, within 1e-4 (Max is not compared).
struct FloatRangeCompare {
    static bool Equals(const FloatRange& x, const FloatRange& y);
    static size_t GetHashCode(const FloatRange& obj);
    // So that it serves as the comparer and hasher of unordered containers.
    bool operator()(const FloatRange& x, const FloatRange& y) const { return Equals(x, y); }
    size_t operator()(const FloatRange& obj) const { return GetHashCode(obj); }
};

struct Polar {
    static constexpr float rad = 0.017453292f;  // degrees to radians
    static constexpr float ang = 57.295776f;    // radians to degrees

    engine::Vec2 center{};
    float radius = 0.f;
    float angle = 0.f;  // degrees

    Polar() = default;
    // The polar form of `point` around `center`; the angle in degrees, -180 to 180.
    Polar(engine::Vec2 centerPoint, engine::Vec2 point);
    Polar(engine::Vec2 centerPoint, float radiusValue, float angleDegrees)
        : center(centerPoint), radius(radiusValue), angle(angleDegrees) {}

    // Angle 0 along +X, counter-clockwise.
    engine::Vec2 ToVector2() const;
    // Angle 0 along +Y, clockwise.
    engine::Vec2 ToVector2Start() const;
};

}  // namespace framework
