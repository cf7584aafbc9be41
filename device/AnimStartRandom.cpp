/*
 * Plays one animator state when the component starts, from a point drawn between the two range
 * fields, and publishes its settings by name through a field table.
 */
#include "device/AnimStartRandom.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Random.h"
#include "engine/scene/FieldTableOf.h"

const engine::FieldTable* AnimStartRandom::DeclaredFields() const {
    using engine::Field;
    static constexpr engine::FieldInfo fields[] = {
        Field<AnimStartRandom, &AnimStartRandom::Anim>("Anim"),
        Field<AnimStartRandom, &AnimStartRandom::animName>("animName"),
        Field<AnimStartRandom, &AnimStartRandom::startTimeRangeMin>("startTimeRangeMin"),
        Field<AnimStartRandom, &AnimStartRandom::startTimeRangeMax>("startTimeRangeMax"),
    };
    // Built on the first call and shared by every instance, so the returned pointer stays valid.
    static const engine::FieldTable table =
        engine::MakeFieldTable<AnimStartRandom>("AnimStartRandom", fields);
    return &table;
}

void AnimStartRandom::Start() {
    if (Anim == nullptr) return;
    Anim->Play(animName, 0, engine::Random::Range(startTimeRangeMin, startTimeRangeMax));
}
