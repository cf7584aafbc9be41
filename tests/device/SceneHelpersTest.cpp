/*
 * Checks small scene components by building objects in a fresh Runtime, stepping it by fixed
 * frames and reading back transforms, scene membership or render settings. Most effects are read
 * only after a frame, since that is when the components act; the duplicate check in
 * MobileNotifications is the exception and needs none. Each test owns its Runtime, so settings
 * changed in one do not reach the next.
 */
#include <gtest/gtest.h>

#include "device/AlignToView.h"
#include "device/AutoDestroy.h"
#include "device/Env.h"
#include "device/FixMobileDepth.h"
#include "device/MobileNotifications.h"
#include "device/TransformBind.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace {

using engine::testing::kFrame;
using engine::testing::RunFrames;

// Compares each component within 0.001, as turning a vector through sines and cosines seldom lands
// on exact values.
void ExpectVec(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(AutoDestroy, RemovesItsObjectAfterTheDelayInGameTime) {
    engine::Runtime rt;
    engine::SceneObject& label = engine::SceneObject::Create("+10");
    label.AddComponent<AutoDestroy>().delay = 0.25f;
    // The delay must fall between the two checks: 14 frames stay under 0.25 s and 17 in all go
    // past it, which leaves room for rounding in the summed frame times.
    RunFrames(rt, 14);
    EXPECT_EQ(rt.Scenes().FindObject("/+10"), &label);
    RunFrames(rt, 3);
    EXPECT_EQ(rt.Scenes().FindObject("/+10"), nullptr);
}

TEST(TransformBind, FollowsTheTargetsPointAndTurnOnlyWhenOnAndSet) {
    engine::Runtime rt;
    engine::SceneObject& target = engine::SceneObject::Create("Target");
    target.Transform().SetPosition({100, 100, 0});
    target.Transform().SetLocalEulerAngles({0, 0, 90});
    engine::SceneObject& follower = engine::SceneObject::Create("Follower");
    follower.Transform().SetPosition({5, 5, 0});
    auto& bind = follower.AddComponent<TransformBind>();
    bind.Offset = {10, 0, 0};
    bind.Rotate = {0, 0, 15};

    // The two half-configured states are tried first, and the follower must keep its own starting
    // point in both. Only then are the switch and the target given together.
    bind.Target = &target;  // set but not following
    rt.Frame(kFrame);
    ExpectVec(follower.Transform().Position(), {5, 5, 0});
    bind.Target = nullptr;  // following without a target
    bind.SetFollow(true);
    rt.Frame(kFrame);
    ExpectVec(follower.Transform().Position(), {5, 5, 0});

    bind.Target = &target;
    rt.Frame(kFrame);
    // A quarter turn about z takes the offset (10, 0, 0) to (0, 10, 0), and adding the target's
    // (100, 100, 0) gives (100, 110, 0). The angles simply add: 90 + 15 = 105.
    ExpectVec(follower.Transform().Position(), {100, 110, 0});  // the offset turned with the target
    ExpectVec(follower.Transform().EulerAngles(), {0, 0, 105});
}

TEST(AlignToView, TakesTheCamerasTurn) {
    engine::Runtime rt;
    engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
    eye.AddComponent<engine::Camera>();
    eye.Transform().SetLocalEulerAngles({0, 30, 0});
    engine::SceneObject& card = engine::SceneObject::Create("Card");
    // The card is given no camera; it has to find the one in the scene by itself.
    card.AddComponent<AlignToView>();
    rt.Frame(kFrame);
    ExpectVec(card.Transform().EulerAngles(), {0, 30, 0});
}

TEST(MobileNotifications, ASecondCopyDestroysItsOwnObjectAndTheFirstIsKeptAlive) {
    engine::Runtime rt;
    engine::SceneObject& first = engine::SceneObject::Create("Notifications");
    auto& kept = first.AddComponent<MobileNotifications>();
    engine::SceneObject& second = engine::SceneObject::Create("Notifications 2");
    // Adding the component is enough to settle which copy stays, so no frame is run. The second
    // object is only marked at this point and still exists, which is why it can be asked.
    second.AddComponent<MobileNotifications>();
    EXPECT_EQ(MobileNotifications::Instance, &kept);
    EXPECT_TRUE(second.IsMarkedForDestruction());
    EXPECT_FALSE(first.IsMarkedForDestruction());
    // Being in the persistent scene is what carries the first object over a change of scene.
    EXPECT_EQ(first.GetScene(), &rt.Scenes().PersistentScene());
}

TEST(SceneSettings, EnvSetsTheFogColourAndFixMobileDepthAsksForDepth) {
    engine::Runtime rt;
    engine::SceneObject& env = engine::SceneObject::Create("Env");
    env.AddComponent<Env>().FogColor = engine::Color(0.2f, 0.3f, 0.4f);
    engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    eye.AddComponent<FixMobileDepth>();
    rt.Frame(kFrame);
    EXPECT_EQ(rt.Render().fogColor, engine::Color(0.2f, 0.3f, 0.4f));
    // The mode is a set of flags, so only the depth bit is tested and others may be set beside it.
    EXPECT_NE(camera.depthTextureMode & engine::Camera::Depth, 0u);
}

// A scene over another one turns its fog on and hands back the settings it found when it goes.
TEST(SceneSettings, EnvWithFogRestoresTheSettingsItFoundWhenDestroyed) {
    engine::Runtime rt;
    // Black is the colour Env will find, and it differs from Env's own so that the restore at the
    // end can be seen.
    rt.Render().fogColor = engine::Color::Black();
    engine::SceneObject& object = engine::SceneObject::Create("Env");
    auto& env = object.AddComponent<Env>();
    env.FogColor = engine::Color(0.5f, 0.6f, 0.7f);
    env.EnableFog = true;
    env.FogStartDistance = 2.f;
    env.FogEndDistance = 12.f;
    rt.Frame(kFrame);
    env.Apply();  // a second Apply keeps what the first one found
    EXPECT_TRUE(rt.Render().fog);
    // Fog grows linearly between the two distances: (7 - 2) / (12 - 2) = 0.5.
    EXPECT_FLOAT_EQ(rt.Render().FogAmount(7.f), 0.5f);
    // The settings come back as part of the destruction, so a frame has to run before they are
    // read.
    engine::Destroy(&object);
    rt.Frame(kFrame);
    EXPECT_FALSE(rt.Render().fog);
    EXPECT_EQ(rt.Render().fogColor, engine::Color::Black());
}

}  // namespace
