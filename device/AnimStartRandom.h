#pragma once
// Starts an animator state at a random point, so that copies of one animation do not move in step.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace engine {
class Animator;
}

class AnimStartRandom : public engine::Component {
public:
    engine::Animator* Anim = nullptr;
    std::string animName;
    float startTimeRangeMin = 0.f;
    float startTimeRangeMax = 1.f;

    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Start() override;
};
