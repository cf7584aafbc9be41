#pragma once
// A decaying camera wobble with a screen flash. Each frame of a shake the camera yaws by a random share of
// the current strength while strength and duration decay; further calls during a shake strengthen and
// lengthen the running one instead of starting another.
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/tween/Tween.h"

class CameraShake : public engine::Component {
public:
    engine::SpriteRenderer* Flash = nullptr;  // shown while a shake starts
    bool debugMode = false;                   // shake once at the first frame
    float shakeAmount = 0.f;                  // degrees
    float shakeDuration = 0.f;                // the shake ends when this falls to 0.01 or below
    float shakePercentage = 0.f;
    float startAmount = 0.f;
    float startDuration = 0.f;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5.f;
    float defaultShake = 0.f;
    float defaultDuration = 0.f;
    float cameraXRot = 0.f;  // degrees

    // Starts a shake with the current strength and duration.
    void ShakeCamera();
    // Adds to the current strength and duration and starts or extends a shake.
    void ShakeCamera(float amount, float duration);
    // Restarts with the default strength and duration.
    void ShakeIt();

    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Start() override;

private:
    engine::Routine Shake();
    engine::Sequence flashFade_;
};
