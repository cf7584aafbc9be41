#pragma once
// A floating joystick drawn in the UI: it appears where the finger first touches, its knob follows the
// finger, its base is dragged along once the finger is farther than MoveRadius, and it reads a two-axis
// value inside the unit disc. Hidden while not touched. The input layer calls OnPress/OnDrag/OnRelease
// with screen positions; the game reads the axes each frame.
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace framework {

class UIJoystick : public engine::Component {
public:
    engine::Canvas* UICanvas = nullptr;                   // its screen space converts the points
    engine::RectTransform* Container = nullptr;           // positions are kept in its local space
    engine::RectTransform* joystickBackground = nullptr;  // the base, a child of Container
    engine::RectTransform* joystick = nullptr;            // the knob, a child of Container
    engine::CanvasGroup* CanvasGroup = nullptr;           // alpha 1 shows the whole joystick, 0 hides it
    float MoveRadius = 110.f;                             // where the base starts to follow; full deflection

    float GetHorizontalInput() const { return horizontalValue; }
    float GetVerticalInput() const { return verticalValue; }
    bool IsPressed() const { return m_pressed; }
    engine::Vec2 CenterPosition() const { return m_centerPos; }

    void OnPress(engine::Vec2 screenPosition);
    void OnDrag(engine::Vec2 screenPosition);
    void OnRelease(engine::Vec2 screenPosition);

protected:
    void Awake() override;

private:
    // The screen point in Container's local space; none when it cannot be mapped onto the container
    // (a container scaled to nothing).
    std::optional<engine::Vec2> ToContainer(engine::Vec2 screenPosition) const;
    void Show(bool visible);

    engine::Vec2 m_centerPos{0.f, 0.f};
    bool m_pressed = false;
    float horizontalValue = 0.f;
    float verticalValue = 0.f;
};

}  // namespace framework
