#pragma once
// The yard's touch layer: a press shows the floating joystick where the finger lands and a drag drives
// it; a short tap that hardly moved sets off a blast at that point instead, which scatters the cones.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace framework {
class UIJoystick;
}

class YardTouch : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::DragHandler,
                  public engine::PointerUpHandler {
public:
    framework::UIJoystick* Joystick = nullptr;
    float TapDistance = 16.f;  // screen units a tap may move
    float TapSeconds = 0.3f;   // real seconds a tap may last
    std::function<void(engine::Vec2 screenPoint)> onTap;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    double pressedAt_ = 0.0;
};
