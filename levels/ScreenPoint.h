#pragma once
// Line ends are world points: the main camera's image of a screen point at depth 1.
#include "engine/core/Math.h"

// The world point of a screen position; without a camera the screen point itself (at depth 1).
engine::Vec3 ScreenToWorld(engine::Vec2 screen);
