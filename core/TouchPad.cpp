/*
 * Passes presses, releases and drags to the current GamePlay instance, looked up afresh for each
 * event; while there is none, the event is dropped.
 */
#include "core/TouchPad.h"

#include "core/GamePlay.h"

void TouchPad::OnPointerDown(const engine::PointerEventData& data) {
    if (GamePlay::Instance != nullptr) GamePlay::Instance->OnTouchPadDown(data);
}

void TouchPad::OnPointerUp(const engine::PointerEventData& data) {
    if (GamePlay::Instance != nullptr) GamePlay::Instance->OnTouchPadUp(data);
}

void TouchPad::OnDrag(const engine::PointerEventData& data) {
    if (GamePlay::Instance != nullptr) GamePlay::Instance->OnTouchPadDrag(data);
}
