#pragma once
// A button whose face is several pictures: every graphic of its subtree (its own included) cross-fades,
// in real time, to the colour of the button's visual state instead of one target graphic being tinted.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

class MultiImageButton : public engine::Button {
public:
    // Visual states in colour-set order; the engine's button has no selection, so Selected is only
    // reached through DoStateTransition.
    enum State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    engine::Color selectedColor{0.961f, 0.961f, 0.961f, 1.f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;  // real seconds

    // The state's colour: the colour set's entry times the multiplier, opaque white for unknown states.
    engine::Color StateColor(int state) const;
    // Cross-fades every graphic of the subtree to the state's colour, at once when `instant`.
    void DoStateTransition(int state, bool instant);
    // The state last transitioned to (-1 before the first).
    int LastState() const { return lastState_; }

protected:
    // The base tints a single target graphic; here every graphic fades instead, so none is targeted.
    void Awake() override { targetGraphic = nullptr; }
    void OnEnable() override;
    void LateUpdate() override;

private:
    int CurrentVisualState() const;

    int lastState_ = -1;
    std::vector<engine::Tween> fades_;
};
