/*
 * Shakes the camera by turning it to a random yaw each frame, with a strength that fades out, and
 * flashes a sprite at the start. The ShakeCamera overloads and ShakeIt only set the amounts and
 * start the Shake routine if none is running. A running routine reads the same fields every frame,
 * so a request made meanwhile changes the current shake instead of adding a second one.
 */
#include "device/CameraShake.h"

#include "engine/core/Quaternion.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FieldTableOf.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace {

// The y of a point drawn uniformly inside the unit sphere.
float RandomInsideUnitSphereY() {
    // Draws points in the enclosing cube until one falls inside the sphere, about two tries on
    // average. The y therefore lies in -1..1 and is more often near 0 than a plain draw would be.
    for (;;) {
        const float x = engine::Random::Range(-1.f, 1.f), y = engine::Random::Range(-1.f, 1.f),
                    z = engine::Random::Range(-1.f, 1.f);
        if (x * x + y * y + z * z <= 1.f) return y;
    }
}

}  // namespace

const engine::FieldTable* CameraShake::DeclaredFields() const {
    using engine::Field;
    static constexpr engine::FieldInfo fields[] = {
        Field<CameraShake, &CameraShake::Flash>("Flash"),
        Field<CameraShake, &CameraShake::debugMode>("debugMode"),
        Field<CameraShake, &CameraShake::shakeAmount>("shakeAmount"),
        Field<CameraShake, &CameraShake::shakeDuration>("shakeDuration"),
        Field<CameraShake, &CameraShake::shakePercentage>("shakePercentage"),
        Field<CameraShake, &CameraShake::startAmount>("startAmount"),
        Field<CameraShake, &CameraShake::startDuration>("startDuration"),
        Field<CameraShake, &CameraShake::isRunning>("isRunning"),
        Field<CameraShake, &CameraShake::smooth>("smooth"),
        Field<CameraShake, &CameraShake::smoothAmount>("smoothAmount"),
        Field<CameraShake, &CameraShake::defaultShake>("defaultShake"),
        Field<CameraShake, &CameraShake::defaultDuration>("defaultDuration"),
        Field<CameraShake, &CameraShake::cameraXRot>("cameraXRot"),
    };
    static const engine::FieldTable table = engine::MakeFieldTable<CameraShake>("CameraShake", fields);
    return &table;
}

void CameraShake::Start() {
    if (debugMode) ShakeCamera();
    // Shake overwrites both working values as it fades, so ShakeIt needs these copies.
    defaultShake = shakeAmount;
    defaultDuration = shakeDuration;
    cameraXRot = Transform().EulerAngles().x;
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    if (!isRunning) StartRoutine(Shake());
}

void CameraShake::ShakeCamera(float amount, float duration) {
    // Adds to whatever is left of a running shake: with 0.5 and 0.25 remaining, a call with 1 and
    // 0.5 gives 1.5 and 0.75, and the fade restarts from there.
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    if (!isRunning) StartRoutine(Shake());
}

void CameraShake::ShakeIt() {
    // Zeroed first because ShakeCamera adds; repeated calls then restart at the default strength
    // instead of building up.
    shakeAmount = 0.f;
    shakeDuration = 0.f;
    ShakeCamera(defaultShake, defaultDuration);
}

engine::Routine CameraShake::Shake() {
    isRunning = true;
    if (Flash != nullptr) {
        engine::SpriteRenderer* flash = Flash;
        flash->Object().SetActive(true);
        flash->color = engine::Color::White();
        const engine::Color from = engine::Color::White(), to{1.f, 1.f, 1.f, 0.5f};
        // A fade left from an earlier shake would hide this one's flash early.
        flashFade_.Kill();
        flashFade_ =
            engine::Sequence::Create()
                .Append(engine::Tween::Float(
                    0.f, 1.f, 0.6f, [flash, from, to](float t) { flash->color = engine::Lerp(from, to, t); }))
                .AppendCallback([flash] { flash->Object().SetActive(false); })
                .SetTarget(flash->Object());
    }
    for (;;) {
        // The duration shrinks by a fraction and would hardly reach 0, so a small threshold ends
        // the shake. Clearing isRunning lets the next request start a new routine.
        if (shakeDuration <= 0.01f) {
            if (Flash != nullptr) Flash->Object().SetActive(false);
            isRunning = false;
            co_return;
        }
        const float dt = engine::Time::DeltaTime();
        const float yaw = RandomInsideUnitSphereY() * shakeAmount;
        shakePercentage = startDuration != 0.f ? shakeDuration / startDuration : 0.f;
        shakeAmount = startAmount * shakePercentage;
        // The duration is a decaying value, not seconds. At 0.02 s a frame it loses 11%, so a
        // duration of 1 passes the threshold after 40 frames, about 0.8 s. The clamp keeps a long
        // frame from taking it below zero.
        shakeDuration -= shakeDuration * engine::Clamp01(dt * 5.5f);
        const engine::Quat target = engine::Quat::Euler(cameraXRot, yaw, 0.f);
        engine::RectTransform& camera = Transform();
        // With smooth on, the camera covers only part of the way to each random target and so
        // trails it; otherwise it jumps there.
        camera.localRotation =
            smooth ? engine::Nlerp(camera.localRotation, target, dt * smoothAmount) : target;
        co_await engine::WaitFrame{};
    }
}
