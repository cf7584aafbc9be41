#pragma once
// Small helpers for scene wiring.
#include "engine/core/Math.h"

namespace engine {
struct Collision2D;
}

class Util {
public:
    Util() = delete;
    // The point of the collision's first contact, or `defaultPos` when it has none.
    static engine::Vec2 GetContactPoint(const engine::Collision2D& collision, engine::Vec2 defaultPos);
};
