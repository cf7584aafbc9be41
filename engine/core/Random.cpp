/*
 * Expands a 32-bit seed into four words of state and draws every number by stepping that state
 * once. Range and Value both go through NextU32, so integer and float draws share one sequence,
 * and an added draw shifts all later ones.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

// Two different counter values give different 64-bit outputs, so the four words are never all
// zero, a state NextU32 could not leave.
void RandomGenerator::Seed(uint32_t seed) {
    uint64_t state = seed;
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = SplitMix(state);
        s_[i] = static_cast<uint32_t>(v);
        s_[i + 1] = static_cast<uint32_t>(v >> 32);
    }
}

uint32_t RandomGenerator::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int. With a span of 6, a draw of 0x80000000
    // picks 3.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for game use and never reaches `max`.
    const uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

float RandomGenerator::Value() {
    return static_cast<float>(NextU32()) / 4294967295.0f;
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
