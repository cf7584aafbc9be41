#pragma once
// A switch that shows and hides one scene object (the solitaire's rules panel).
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class TestCon : public engine::Component {
public:
    engine::SceneObject* game = nullptr;

    // Flips the object between active and inactive.
    void Show();
};
