/*
 * Tints all graphics found under the button, rather than a single one, with the colour of its
 * visual state. LateUpdate starts a fade only when the state differs from lastState_, while
 * OnEnable applies the colour at once. Running fades are kept in fades_ so that the next
 * transition can stop them first.
 */
#include "ui/MultiImageButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"

namespace {

// Alpha is scaled along with the colour, so a multiplier below 1 also makes the graphics more
// transparent.
engine::Color Scaled(engine::Color c, float m) {
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

}  // namespace

engine::Color MultiImageButton::StateColor(int state) const {
    switch (state) {
        case Normal:
            return Scaled(colors.normalColor, colorMultiplier);
        case Highlighted:
            return Scaled(colors.highlightedColor, colorMultiplier);
        case Pressed:
            return Scaled(colors.pressedColor, colorMultiplier);
        case Selected:
            return Scaled(selectedColor, colorMultiplier);
        case Disabled:
            return Scaled(colors.disabledColor, colorMultiplier);
        default:
            return engine::Color::White();
    }
}

void MultiImageButton::DoStateTransition(int state, bool instant) {
    lastState_ = state;
    // A fade left running would keep writing the same tints as the new transition and fight with
    // it.
    for (const engine::Tween& fade : fades_) fade.Kill();
    fades_.clear();
    const engine::Color to = StateColor(state);
    for (engine::Graphic* graphic : Object().GetComponentsInChildren<engine::Graphic>(true)) {
        if (instant || fadeDuration <= 0.f) {
            graphic->tint = to;
            continue;
        }
        // Starts from the tint shown now, so a state change halfway through a fade causes no jump.
        const engine::Color from = graphic->tint;
        fades_.push_back(
            engine::Tween::Float(0.f, 1.f, fadeDuration,
                                 [graphic, from, to](float t) { graphic->tint = engine::Lerp(from, to, t); })
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true)
                .SetTarget(graphic->Object()));
    }
}

void MultiImageButton::OnEnable() {
    // This also records the state, so the next LateUpdate starts no fade unless the state changes
    // again.
    DoStateTransition(CurrentVisualState(), true);
}

void MultiImageButton::LateUpdate() {
    const int state = CurrentVisualState();
    if (state != lastState_) DoStateTransition(state, false);
}

int MultiImageButton::CurrentVisualState() const {
    switch (CurrentState()) {
        case engine::ButtonState::Normal:
            return Normal;
        case engine::ButtonState::Highlighted:
            return Highlighted;
        case engine::ButtonState::Pressed:
            return Pressed;
        case engine::ButtonState::Disabled:
            return Disabled;
    }
    return Normal;
}
