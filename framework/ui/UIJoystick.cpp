/*
 * Turns screen positions from a touch into knob and base positions and a two-axis value. A press
 * sets the centre in Container's local space, drags measure the finger against it and may move it,
 * and a release hides the stick and zeroes the axes.
 */
#include "framework/ui/UIJoystick.h"

#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"

namespace framework {

void UIJoystick::Awake() {
    Show(false);
}

void UIJoystick::Show(bool visible) {
    // Only the alpha changes; the object stays active.
    if (CanvasGroup != nullptr) CanvasGroup->alpha = visible ? 1.f : 0.f;
}

std::optional<engine::Vec2> UIJoystick::ToContainer(engine::Vec2 screenPosition) const {
    if (Container == nullptr) return std::nullopt;
    // Screen-space canvases map screen points to world points one to one; only a container scaled to
    // nothing has no plane to project onto.
    const engine::Vec3 scale = Container->LossyScale();
    // The absolute value lets a mirrored container, with negative scale, through.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return std::nullopt;
    return Container->InverseTransformPoint(screenPosition);
}

void UIJoystick::OnPress(engine::Vec2 screenPosition) {
    const std::optional<engine::Vec2> point = ToContainer(screenPosition);
    if (!point) {
        Show(false);
        m_pressed = false;
        return;
    }
    Show(true);
    m_pressed = true;
    m_centerPos = *point;
    if (joystick != nullptr) joystick->SetLocalPosition(m_centerPos);
    if (joystickBackground != nullptr) joystickBackground->SetLocalPosition(m_centerPos);
    horizontalValue = 0.f;
    verticalValue = 0.f;
}

void UIJoystick::OnDrag(engine::Vec2 screenPosition) {
    // Drags count only after a press that could be mapped.
    if (!m_pressed) return;
    const std::optional<engine::Vec2> point = ToContainer(screenPosition);
    if (!point) return;
    const engine::Vec2 local = *point;
    if (joystick != nullptr) joystick->SetLocalPosition(local);
    const engine::Vec2 fromKnob = m_centerPos - local;
    const float distance = std::sqrt(fromKnob.x * fromKnob.x + fromKnob.y * fromKnob.y);
    if (distance > MoveRadius) {
        // Puts the centre MoveRadius from the finger on the same line. With radius 110, centre (0,
        // 0) and finger (150, 0), the centre moves to (40, 0) and the value below becomes (1, 0).
        m_centerPos = local + fromKnob * (MoveRadius / distance);
        if (joystickBackground != nullptr) joystickBackground->SetLocalPosition(m_centerPos);
    }
    const engine::Vec2 value = (local - m_centerPos) * (1.f / MoveRadius);
    horizontalValue = value.x;
    verticalValue = value.y;
}

void UIJoystick::OnRelease(engine::Vec2 /*screenPosition*/) {
    Show(false);
    m_pressed = false;
    horizontalValue = 0.f;
    verticalValue = 0.f;
}

}  // namespace framework
