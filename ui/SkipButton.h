#pragma once
// The game screen's level-skip button. While a level is played it polls twice a second (not within 2 s of
// a tap) and shows itself when skipping is on, the level is at least StartShowLevel and a rewarded video
// for the Skip placement is ready. A tap hides it and plays that video; watched to its end, the level
// counts as passed and the next one starts.
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class SkipButton : public engine::Component {
public:
    engine::SceneObject* Button = nullptr;
    float m_lastClickSkipTime = 0.f;
    float m_lastCheckVideoTime = 0.f;
    bool EnableSkip = false;
    int StartShowLevel = 3;

    // Hides the button.
    void Hide();
    // Remembers the tap's game time, hides the button and plays the skip video.
    void OnClickSkip();
    // Shows the button exactly when a skip can be offered now.
    void UpdateSkipButton();

protected:
    void Start() override;
    void Update() override;
};
