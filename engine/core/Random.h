#pragma once
// The random generator: seedable and the same sequence on every platform (xoshiro128**). The static
// facade over the current runtime's generator is engine/runtime/Random.h.
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    RandomGenerator() { Seed(0); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    // Uniform integer with min <= n < max; min when the range is empty.
    int Range(int min, int max);
    // Uniform float with min <= f <= max.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();

private:
    uint32_t s_[4]{};
};

}  // namespace engine
