#pragma once
// The touch pad of the interface: forwards its pointer events to the game-flow controller.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class TouchPad : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::DragHandler {
public:
    // Forwarded to GamePlay when a controller exists.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
};
