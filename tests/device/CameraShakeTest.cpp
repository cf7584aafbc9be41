/*
 * Checks how a camera shake starts, adds up, decays and ends. The scene struct builds a pitched
 * camera with a hidden flash sprite, fills in the shake's fields and runs one frame, after which
 * tests start shakes and step frames while reading the fields and the camera's rotation. A shake
 * started from rest takes its first step inside the starting call, so the strength and duration
 * have already decayed once when that call returns.
 */
#include <gtest/gtest.h>

#include "device/CameraShake.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace {

using engine::testing::kFrame;
using engine::testing::RunFrames;

struct ShakeScene {
    engine::Runtime rt;
    CameraShake* shake = nullptr;
    engine::SpriteRenderer* flash = nullptr;

    explicit ShakeScene(float amount = 2.f, float duration = 0.5f, bool smooth = false) {
        engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
        eye.AddComponent<engine::Camera>();
        eye.Transform().SetLocalEulerAngles({10.f, 0.f, 0.f});
        engine::SceneObject& flashObject = engine::SceneObject::Create("Flash");
        flash = &flashObject.AddComponent<engine::SpriteRenderer>();
        flashObject.SetActive(false);
        shake = &eye.AddComponent<CameraShake>();
        // The fields have to be set before the first frame below, since that is when they are
        // copied as the defaults.
        shake->Flash = flash;
        shake->shakeAmount = amount;
        shake->shakeDuration = duration;
        shake->smooth = smooth;
        rt.Frame(kFrame);  // first frame: defaults and the pitch are taken
    }
    engine::Quat CameraTurn() const { return shake->Transform().localRotation; }
};

TEST(CameraShake, FirstFrameKeepsTheDefaultsAndThePitch) {
    ShakeScene s;
    EXPECT_FLOAT_EQ(s.shake->defaultShake, 2.f);
    EXPECT_FLOAT_EQ(s.shake->defaultDuration, 0.5f);
    EXPECT_NEAR(s.shake->cameraXRot, 10.f, 1e-3f);
    EXPECT_FALSE(s.shake->isRunning);
}

TEST(CameraShake, AShakeWobblesTheYawShowsTheFlashAndDecaysToRest) {
    ShakeScene s;
    s.shake->ShakeCamera();
    EXPECT_TRUE(s.shake->isRunning);
    EXPECT_TRUE(s.flash->Object().ActiveSelf());
    float largestYaw = 0.f;
    // The cap of 120 frames keeps a shake that fails to end from hanging the test.
    for (int i = 0; i < 120 && s.shake->isRunning; ++i) {
        s.rt.Frame(kFrame);
        const engine::Vec3 e = s.CameraTurn().EulerAngles();
        EXPECT_NEAR(e.x, 10.f, 1e-2f);  // the pitch stays
        // Angles are read as 0 to 360, so a yaw of -1.5 arrives as 358.5 and is folded back to 1.5
        // before it is compared with the strength.
        const float yaw = e.y > 180.f ? 360.f - e.y : e.y;
        EXPECT_LE(yaw, 2.f + 1e-3f);
        largestYaw = std::max(largestYaw, yaw);
        if (i == 20) {
            EXPECT_LT(s.flash->color.a, 1.f) << "the flash fades";
        }
    }
    // Without this lower bound a camera that never moved would pass the checks in the loop.
    EXPECT_GT(largestYaw, 0.2f);
    EXPECT_FALSE(s.shake->isRunning);
    EXPECT_FALSE(s.flash->Object().ActiveSelf());
    EXPECT_LE(s.shake->shakeDuration, 0.01f);
}

TEST(CameraShake, CallsDuringAShakeAddToTheOneRoutine) {
    // Zero defaults, so the sums below come from the call arguments alone.
    ShakeScene s(0.f, 0.f);
    s.shake->ShakeCamera(1.f, 0.4f);
    // The first step already ran: it took the sums and decayed them once.
    const float amountAfterFirstStep = s.shake->shakeAmount, durationAfterFirstStep = s.shake->shakeDuration;
    s.shake->ShakeCamera(1.f, 0.4f);
    EXPECT_FLOAT_EQ(s.shake->shakeAmount, amountAfterFirstStep + 1.f);
    EXPECT_FLOAT_EQ(s.shake->shakeDuration, durationAfterFirstStep + 0.4f);
    EXPECT_FLOAT_EQ(s.shake->startDuration, s.shake->shakeDuration);
    // One routine: the decay is one step per frame, not two.
    const float before = s.shake->shakeDuration;
    s.rt.Frame(kFrame);
    // At 1/60 s the factor is 1 - 5.5/60, about 0.908. Two routines would apply it twice and leave
    // about 0.825 of the duration, far outside the tolerance.
    EXPECT_NEAR(s.shake->shakeDuration, before * (1.f - kFrame * 5.5f), 1e-5f);
}

TEST(CameraShake, ATinyDurationHidesTheFlashAtOnceAndLeavesTheCamera) {
    // A duration of 0.01 already counts as finished, so the shake ends within the call and never
    // turns the camera.
    ShakeScene s(2.f, 0.01f);
    const engine::Quat before = s.CameraTurn();
    s.shake->ShakeCamera();
    EXPECT_FALSE(s.shake->isRunning);
    EXPECT_FALSE(s.flash->Object().ActiveSelf());
    s.rt.Frame(kFrame);
    EXPECT_EQ(s.CameraTurn(), before);
}

TEST(CameraShake, ShakeItDuringAShakeRestartsTheDecayFromTheDefaults) {
    ShakeScene s;
    s.shake->ShakeCamera();
    // Ten steps at a factor of about 0.908 take the duration from 0.5 to below 0.2, so the return
    // to 0.5 cannot be mistaken for slow decay.
    RunFrames(s.rt, 10);
    ASSERT_LT(s.shake->shakeDuration, 0.3f);
    s.shake->ShakeIt();
    EXPECT_FLOAT_EQ(s.shake->shakeDuration, 0.5f);
    EXPECT_FLOAT_EQ(s.shake->startAmount, 2.f);
    EXPECT_TRUE(s.shake->isRunning);
}

TEST(CameraShake, SmoothNeverJumpsMoreThanItsShareOfTheRemainingTurn) {
    ShakeScene s(20.f, 1.f, true);
    s.shake->smoothAmount = 5.f;
    s.shake->ShakeCamera();
    for (int i = 0; i < 60 && s.shake->isRunning; ++i) {
        const engine::Quat before = s.CameraTurn();
        s.rt.Frame(kFrame);
        // The frame's target is the pitch with a yaw of at most the strength before the frame.
        const float step = engine::Quat::Angle(before, s.CameraTurn());
        // Camera and target can be at most 20 degrees to either side, 40 apart. One frame covers
        // 5/60 of that, about 3.33 degrees, plus a little slack.
        EXPECT_LE(step, (20.f + 20.f) * kFrame * 5.f + 1e-2f);
    }
}

}  // namespace
