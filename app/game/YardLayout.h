#pragma once
// Where the yard's pieces lie. The camera's default view puts the screen's centre at world (360, 640); the
// yard is laid out around it, in metres (the camera shows 10 m of height).
#include "engine/core/Math.h"

namespace app::game::yard {

inline constexpr engine::Vec2 kCentre{360.f, 640.f};
inline constexpr float kViewHalfHeight = 5.f;
inline constexpr float kGroundTop = kCentre.y - 3.f;
inline constexpr float kHalfWidth = 18.f;  // the yard is about six screens' widths of 5.6 m
// The ledge, in metres from the centre: a ramp of 22 degrees from its foot up to the ledge, and a drop of
// 30 degrees off its far end, steep enough that a car at full speed flies clear of it and gentle enough to
// climb back.
inline constexpr float kLedgeHeight = 1.3f;
inline constexpr float kRampFoot = 2.4f, kLedgeStart = 5.6f, kLedgeEnd = 8.6f, kDropFoot = 10.85f;
inline constexpr engine::Color kSkyBlue = engine::Color::Hex(0xBFE3FF);

}  // namespace app::game::yard
