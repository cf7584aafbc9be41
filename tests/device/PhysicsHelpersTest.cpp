/*
 * Checks a component that gives its body a gravity of its own in place of the engine's, and a
 * helper that picks one point out of a collision.
 */
#include <gtest/gtest.h>

#include "device/CustomGravity.h"
#include "device/Util.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace {

using engine::testing::RunFrames;

TEST(CustomGravity, FallsAtItsOwnGravityWhateverTheMass) {
    engine::Runtime rt;
    std::vector<engine::Rigidbody2D*> bodies;
    // Equal circles at densities 1 and 25 have masses 25 times apart, so a fall that depended on
    // mass would show in the velocities.
    for (float density : {1.f, 25.f}) {
        engine::SceneObject& object = engine::SceneObject::Create("Body");
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        object.AddComponent<engine::CircleCollider2D>().density = density;
        auto& gravity = object.AddComponent<CustomGravity>();
        gravity.Rigidbody = &body;
        gravity.gravityScale = 2.f;
        bodies.push_back(&body);
    }
    // The expected speed is 19.62 times 31/60, about 10.14 downward.
    RunFrames(rt, 31);
    EXPECT_FALSE(bodies[0]->UseGravity()) << "the engine's gravity is off";
    // 31 physics steps (from the first frame on) of 2 x 9.81 downward, light or heavy.
    for (engine::Rigidbody2D* body : bodies)
        EXPECT_NEAR(body->Velocity().y, -9.81f * 2.f * 31.f / 60.f, 1e-3f);
    // Makes sure the masses really differ; with equal ones the velocity check would prove nothing.
    EXPECT_GT(bodies[1]->Mass(), bodies[0]->Mass() * 20.f);
}

TEST(Util, GetContactPointIsTheFirstContactOrTheDefault) {
    // Without contacts there is no point to read, so the caller's default has to come back.
    engine::Collision2D none;
    EXPECT_EQ(Util::GetContactPoint(none, {7, 8}), (engine::Vec2{7, 8}));
    engine::Collision2D hit;
    hit.contactCount = 2;
    hit.contacts[0].point = {1, 2};
    hit.contacts[1].point = {3, 4};
    EXPECT_EQ(Util::GetContactPoint(hit, {7, 8}), (engine::Vec2{1, 2}));
}

}  // namespace
