#include "analytics/ABTest.h"

#include <chrono>
#include <cstdint>

#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

void ABTest::Init(const std::string& name) {
    // The shared generator is seeded with the wall clock's millisecond, as the game flow does later.
    const auto sinceEpoch = engine::Time::Now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    engine::Random::InitState(static_cast<uint32_t>(ms < 0 ? ms + 1000 : ms));
    const float draw = engine::Random::Value();
    // The drawn group is the default, so a stored group wins over it.
    m_value = std::make_unique<framework::IntAttrValue>(name, draw < 0.5f ? 0 : 1);
    m_value->Init();
}
