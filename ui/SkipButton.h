#pragma once
// The game screen's level-skip button: it hides when tapped and polls while a level is played, with no
// skip behind it (the game has no level skip).
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class SkipButton : public engine::Component {
public:
    engine::SceneObject* Button = nullptr;
    float m_lastClickSkipTime = 0.f;
    float m_lastCheckVideoTime = 0.f;
    bool EnableSkip = false;  // not read
    int StartShowLevel = 3;   // not read

    // Hides the button.
    void Hide();
    // Remembers the tap's game time and hides the button.
    void OnClickSkip();
    // The poll's action: nothing yet.
    void UpdateSkipButton() {}

protected:
    void Update() override;
};
