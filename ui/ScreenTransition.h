#pragma once
// The short way in and out of a screen or popup: it fades in (and its panel grows into place) when it
// opens, and fades out before it is destroyed when it closes. Its buttons stop as soon as it closes.
// Real time, so that a screen over a paused game opens and closes all the same.
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

class ScreenTransition : public engine::Component {
public:
    static constexpr float kSeconds = 0.18f;

    engine::SceneObject* Panel = nullptr;  // grows and shrinks (not under calm motion); the screen fades

    // Fades out, then destroys the screen; a second call does nothing.
    void Close();
    bool IsClosing() const { return closing_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::CanvasGroup* group_ = nullptr;
    bool closing_ = false;
};

// Closes `screen` through its transition, or destroys it at once when it has none.
void CloseScreen(engine::SceneObject& screen);
