/*
 * Drops and pushes bodies in a fresh runtime and checks their motion, masses and collision
 * notices. Ball makes a circular body and Recorder, added to an object, keeps the collisions it is
 * told of. Each test creates its runtime before its objects, then advances it by frames. Physics
 * runs in fixed steps of kFrame, so the expected positions come from the number of whole steps.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::kFrame;
using engine::testing::RunFrames;
using engine::testing::RunUntil;

struct Recorder : Component, CollisionListener2D {
    // Copies, so the collisions can be examined after the step that reported them.
    std::vector<Collision2D> seen;
    void OnCollisionEnter2D(const Collision2D& collision) override { seen.push_back(collision); }
};

Rigidbody2D& Ball(const char* name, Vec3 at, float density = 1.f) {
    SceneObject& object = SceneObject::Create(name);
    object.Transform().SetPosition(at);
    auto& body = object.AddComponent<Rigidbody2D>();
    // The circles share one default size, so mass is proportional to density.
    object.AddComponent<CircleCollider2D>().density = density;
    return body;
}

TEST(Physics, BodiesFallUnderGravityUnlessItIsOffAndWriteBackToTheirObjects) {
    Runtime rt;
    Rigidbody2D& falling = Ball("Falling", {0, 10, 0});
    Rigidbody2D& floating = Ball("Floating", {5, 10, 0});
    floating.SetUseGravity(false);
    RunFrames(rt, 60);
    // One second of free fall: about 4.9 down (the integrator is a step ahead of the formula).
    EXPECT_NEAR(falling.Transform().Position().y, 10.f - 4.905f, 0.1f);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 0.05f);
    // Compared without slack for motion: a body without gravity must not drift at all.
    EXPECT_FLOAT_EQ(floating.Transform().Position().y, 10.f);
    floating.SetUseGravity(true);
    EXPECT_FLOAT_EQ(floating.gravityScale, 1.f);
}

TEST(Physics, StepsAreFixedAndALongFrameRunsSeveral) {
    Runtime rt;
    Rigidbody2D& body = Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({6, 0});
    // Too short for a step, but the time is carried over: 0.5 + 3.5 frames make the four steps
    // below, which move the body 6 * 4 / 60 = 0.4.
    rt.Frame(kFrame * 0.5f);
    EXPECT_FLOAT_EQ(body.Transform().Position().x, 0.f) << "half a step: nothing yet";
    rt.Frame(kFrame * 3.5f);  // four steps in all
    EXPECT_NEAR(body.Transform().Position().x, 6.f * 4.f * kFrame, 1e-3f);
}

TEST(Physics, ForceModesScaleWithMassOrNot) {
    Runtime rt;
    Rigidbody2D& light = Ball("Light", {0, 0, 0}, 1.f);
    Rigidbody2D& heavy = Ball("Heavy", {5, 0, 0}, 4.f);
    rt.Frame(kFrame);  // colliders attach at the first frame
    for (Rigidbody2D* b : {&light, &heavy}) {
        b->SetUseGravity(false);
        // The frame above already let gravity act, so both start again from rest.
        b->SetVelocity({});
    }
    light.AddForce({0, 1}, ForceMode2D::VelocityChange);
    heavy.AddForce({0, 1}, ForceMode2D::VelocityChange);
    EXPECT_NEAR(light.Velocity().y, 1.f, 1e-4f);
    EXPECT_NEAR(heavy.Velocity().y, 1.f, 1e-4f);
    light.AddForce({0, 1}, ForceMode2D::Impulse);
    heavy.AddForce({0, 1}, ForceMode2D::Impulse);
    // The 1 from the velocity change is taken off first. The same impulse then gives a speed of 1
    // / mass, so a body four times as heavy gains a quarter as much.
    EXPECT_NEAR((light.Velocity().y - 1.f) / (heavy.Velocity().y - 1.f), 4.f, 1e-3f);
}

TEST(Physics, AContactIsNoticedAfterTheStepWithItsPoint) {
    Runtime rt;
    SceneObject& ground = SceneObject::Create("Ground");
    // One unit high and centred on the origin, so the top, where the contact is expected, lies at
    // y = 0.5.
    ground.AddComponent<BoxCollider2D>().size = {20, 1};
    auto& groundRecorder = ground.AddComponent<Recorder>();
    Rigidbody2D& ball = Ball("Ball", {1, 2, 0});
    auto& ballRecorder = ball.Object().AddComponent<Recorder>();
    RunUntil(rt, 60, [&ballRecorder] { return !ballRecorder.seen.empty(); });
    ASSERT_EQ(ballRecorder.seen.size(), 1u);
    // The ground has no rigidbody of its own here, yet it is told of the contact too.
    ASSERT_EQ(groundRecorder.seen.size(), 1u);
    const Collision2D& hit = ballRecorder.seen.front();
    // Each side is told of the other one, not of itself.
    EXPECT_EQ(hit.gameObject, &ground);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.GetContact(0).point.x, 1.f, 0.05f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine
