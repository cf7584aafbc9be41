/*
 * Keeps integer draws and float draws on separate generators, so reseeding the first leaves the
 * sequence of the second alone.
 */
#include "framework/RandomTools.h"

#include <chrono>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace framework {

engine::RandomGenerator& RandomTools::Rand() {
    static std::unique_ptr<engine::RandomGenerator> rand;
    if (!rand) {
        // The runtime's clock when there is one, so that runs with a fixed clock pick the same.
        const auto now =
            engine::Runtime::HasCurrent() ? engine::Time::Now() : std::chrono::system_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        rand = std::make_unique<engine::RandomGenerator>();
        // Just the millisecond within the second enters the seed: 12345 ms gives 345.
        rand->Seed(static_cast<uint32_t>(ms % 1000));
    }
    return *rand;
}

size_t RandomTools::PickWeightedIndex(const std::vector<int>& weights) {
    int sum = 0;
    for (int weight : weights) sum += weight;
    // Range excludes its upper bound, so tickets run from 1 to sum. With weights {2, 0, 3}, ticket
    // 3 becomes 1 after index 0, passes the zero weight and lands on index 2.
    int ticket = Rand().Range(1, sum + 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= ticket) return i;
        ticket -= weights[i];
    }
    return 0;
}

float RandomTools::RandomSign(engine::Vec2 range) {
    const float coin = engine::Random::Value();
    const float magnitude = engine::Random::Range(range.x, range.y);
    return coin <= 0.5f ? -magnitude : magnitude;
}

}  // namespace framework
