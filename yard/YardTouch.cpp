/*
 * Passes each press, drag and release on to the joystick and, on release, decides whether the
 * touch was also a tap.
 */
#include "yard/YardTouch.h"

#include "engine/runtime/Time.h"
#include "framework/ui/UIJoystick.h"

void YardTouch::OnPointerDown(const engine::PointerEventData& data) {
    pressedAt_ = engine::Time::RealTime();
    if (Joystick != nullptr) Joystick->OnPress(data.position);
}

void YardTouch::OnDrag(const engine::PointerEventData& data) {
    if (Joystick != nullptr) Joystick->OnDrag(data.position);
}

void YardTouch::OnPointerUp(const engine::PointerEventData& data) {
    if (Joystick != nullptr) Joystick->OnRelease(data.position);
    const engine::Vec2 moved = data.position - data.pressPosition;
    const bool shortPress = engine::Time::RealTime() - pressedAt_ <= TapSeconds;
    // Squared lengths avoid a root: with a limit of 16, a move of (10, 12) gives 244 against 256
    // and is a tap, while (12, 12) gives 288 and is not.
    if (shortPress && moved.x * moved.x + moved.y * moved.y <= TapDistance * TapDistance && onTap)
        onTap(data.position);
}
