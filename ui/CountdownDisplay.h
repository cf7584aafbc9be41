#pragma once
// The revive countdown's face: the whole seconds left (5..1) and a ring that empties, following the
// countdown animation's progress.
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class CountdownDisplay : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    engine::Text* number = nullptr;
    engine::Image* ring = nullptr;
    float seconds = 5.f;

protected:
    void Update() override;

private:
    int shown_ = -1;  // the number on screen; text changes only when it does
};
