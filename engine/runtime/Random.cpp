/*
 * Forwards each static call to the generator of the runtime that is current at that moment, so a
 * runtime must exist first.
 */
#include "engine/runtime/Random.h"

#include "engine/runtime/Runtime.h"

namespace engine {

void Random::InitState(uint32_t seed) {
    Runtime::Current().Rng().Seed(seed);
}
int Random::Range(int min, int max) {
    return Runtime::Current().Rng().Range(min, max);
}
float Random::Range(float min, float max) {
    return Runtime::Current().Rng().Range(min, max);
}
float Random::Value() {
    return Runtime::Current().Rng().Value();
}

}  // namespace engine
