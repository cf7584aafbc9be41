#pragma once
// Static access to the current runtime's random generator.
#include <cstdint>

#include "engine/core/Random.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
};

}  // namespace engine
