/*
 * Drives the engine's time scale: 0 from Start, back to a fixed 1 in OnDestroy, which a tap
 * reaches through Destroy.
 */
#include "ui/PausedScreen.h"

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

void PausedScreen::Start() {
    engine::Time::SetTimeScale(0.f);
}

void PausedScreen::OnDestroy() {
    UISingletonScreen<PausedScreen>::OnDestroy();
    engine::Time::SetTimeScale(1.f);
}

void PausedScreen::OnPointerClick(const engine::PointerEventData&) {
    engine::Destroy(&Object());
}
