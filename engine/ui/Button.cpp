/*
 * Derives a button's state from two pointer flags, its own switch and the canvas groups around it.
 * The press and hover handlers update the flags and repaint, while the state itself is worked out
 * afresh on each query, so a group switched off elsewhere shows at the next RefreshTint. Pointer
 * clicks and clicks made from code both pass through Click, which checks again before it calls the
 * listeners.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
    if (targetGraphic == nullptr) targetGraphic = Object().GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, so a group beside the button counts too. One
    // forbidding group at any level is enough; an inner group cannot lift it.
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* group = o->ComponentAt(i)->As<const CanvasGroup>();
            if (group != nullptr && group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

ButtonState Button::CurrentState() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    // Both flags are needed: sliding off while holding shows Normal, and sliding back shows
    // Pressed again.
    if (pointerDown_ && pointerInside_) return ButtonState::Pressed;
    if (pointerInside_) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

void Button::RefreshTint() {
    if (targetGraphic == nullptr) return;
    switch (CurrentState()) {
        case ButtonState::Normal:
            targetGraphic->tint = colors.normalColor;
            break;
        case ButtonState::Highlighted:
            targetGraphic->tint = colors.highlightedColor;
            break;
        case ButtonState::Pressed:
            targetGraphic->tint = colors.pressedColor;
            break;
        case ButtonState::Disabled:
            targetGraphic->tint = colors.disabledColor;
            break;
    }
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Cleared without the interactable check of OnPointerDown, so a button that is blocked in
    // mid-press does not stay held.
    pointerDown_ = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    RefreshTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

void Button::OnDisable() {
    // A disabled component is skipped when up and exit are sent, so flags left set would still be
    // there when it is enabled again.
    pointerDown_ = pointerInside_ = false;
    RefreshTint();
}

}  // namespace engine
