/*
 * Checks rotation from the quaternion arithmetic up to what reaches the screen. The first tests
 * cover angles and blending alone, the next ones cover transforms turned under a turned parent,
 * and the last ones follow a turn through the draw list, raycasts and the camera. Expected values
 * are worked out by hand, so a wrong turn direction or a wrong order of scale, turn and offset
 * shows up as a wrong coordinate.
 */
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The type of the first argument picks the overload, so callers can pass the expected value as a
// bare braced list.
void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
void ExpectVec(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Rotation, EulerAnglesComeBackAsTheyWentInWithinZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Angles are brought into one turn on the way out: -10 returns as 350, -90 as 270 and 400 as
    // 40.
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 0, 0}}, Case{{30, 0, 0}, {30, 0, 0}}, Case{{0, 45, 0}, {0, 45, 0}},
          Case{{0, 0, 90}, {0, 0, 90}}, Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 0, 0}, {350, 0, 0}},
          Case{{0, -90, 400}, {0, 270, 40}}}) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectVec(Quat::Euler(c.in).EulerAngles(), c.out, 2e-3f);
    }
}

TEST(Rotation, EulerOrderTurnsZThenXThenY) {
    // Roll 90 takes x to y; pitch 90 then takes y to z; yaw 90 then takes z to x.
    ExpectVec(Quat::Euler(90, 90, 90) * Vec3{1, 0, 0}, {1, 0, 0});
    // Each single turn is checked by itself too, which fixes its direction: roll takes x to y, yaw
    // takes z to x.
    ExpectVec(Quat::Euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    ExpectVec(Quat::Euler(0, 90, 0) * Vec3{0, 0, 1}, {1, 0, 0});
}

TEST(Rotation, NlerpGoesTheShortWayAndClamps) {
    // Halfway between 10 and 50 degrees is 30; a factor of 3 is held at 1 and gives b.
    const Quat a = Quat::Euler(0, 0, 10), b = Quat::Euler(0, 0, 50);
    EXPECT_NEAR(Quat::Angle(Nlerp(a, b, 0.5f), Quat::Euler(0, 0, 30)), 0.f, 0.05f);
    EXPECT_NEAR(Quat::Angle(Nlerp(a, b, 3.f), b), 0.f, 0.05f);
    // The same rotation written with the opposite sign is not a detour round the long way.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quat::Angle(Nlerp(a, negB, 0.5f), Quat::Euler(0, 0, 30)), 0.f, 0.05f);
}

struct TurnedPair {
    SceneObject* parent;
    SceneObject* child;
};

// A parent at (100, 100) turned 90 degrees counter-clockwise, scaled 2, with a child 10 units to its right.
TurnedPair MakeTurnedPair() {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.Transform().Place({0, 0}, {100, 100}, {0, 0});
    parent.Transform().localScale = {2, 2, 1};
    parent.Transform().SetLocalEulerAngles({0, 0, 90});
    SceneObject& child = SceneObject::Create("Child", &parent);
    // The parent has no size, so the centre anchor falls on the parent's own position and only the
    // offset (10, 0) separates the two.
    child.Transform().Place({0.5f, 0.5f}, {10, 0}, {20, 10});
    return {&parent, &child};
}

TEST(Rotation, ComposesThroughTheHierarchy) {
    Runtime rt;
    auto [parent, child] = MakeTurnedPair();
    RectTransform& t = child->Transform();
    // The offset (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20) and added to
    // (100, 100).
    ExpectVec(t.Position(), {100, 120, 0});
    ExpectVec(t.EulerAngles(), {0, 0, 90});
    // The cached placement follows a change of the parent's turn.
    parent->Transform().SetLocalEulerAngles({0, 0, 180});
    // At 180 degrees the scaled offset becomes (-20, 0). The child was already read once, so a
    // placement cached without regard to the parent would still give (100, 120).
    ExpectVec(t.Position(), {80, 100, 0});
    parent->Transform().SetLocalEulerAngles({0, 0, 90});
    t.SetLocalEulerAngles({0, 0, 45});
    ExpectVec(t.EulerAngles(), {0, 0, 135});
    // A point to the child's right points up-left on screen; and back again.
    const Vec2 world = t.TransformPoint({1, 0});
    // The parent's 90 and the child's 45 degrees add up to 135, and the parent's scale makes the
    // unit vector 2 long.
    ExpectVec(world - t.Position().XY(), {-2 * 0.70711f, 2 * 0.70711f});
    ExpectVec(t.InverseTransformPoint(world), {1, 0});

    // The setters take world values although the parent is turned and scaled, so reading them back
    // must give the same numbers.
    t.SetPosition({50, 50, 0});
    ExpectVec(t.Position(), {50, 50, 0});
    t.SetEulerAngles({0, 0, 10});
    ExpectVec(t.EulerAngles(), {0, 0, 10});
}

TEST(Rotation, ReparentingWithWorldPositionStaysKeepsTheWorldTurnToo) {
    Runtime rt;
    auto [parent, child] = MakeTurnedPair();
    const Vec3 before = child->Transform().Position();
    child->SetParent(nullptr, true);
    ExpectVec(child->Transform().Position(), before);
    // Without a parent, local and world turn are the same, so the 90 degrees that came from the
    // old parent must now be stored in the child itself.
    ExpectVec(child->Transform().LocalEulerAngles(), {0, 0, 90});
}

TEST(Rotation, TurnedImageDrawsItsRectThroughTheTurnAndIsHitWhereItShows) {
    Runtime rt;
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& raycaster = canvas.AddComponent<GraphicRaycaster>();
    SceneObject& bar = SceneObject::Create("Bar", &canvas);
    bar.Transform().Place({0, 0}, {360, 640}, {200, 20});
    bar.Transform().SetLocalEulerAngles({0, 0, 90});  // now a tall thin bar
    bar.AddComponent<Image>();

    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(list.Size(), 1u);
    const DrawCommand& cmd = list.Commands()[0];
    const auto corners = QuadCorners(cmd.rect, cmd.transform);
    // The corner lies at (-100, -10) from the centre (360, 640). A quarter turn makes that (10,
    // -100), hence (370, 540).
    ExpectVec(corners[0], {370, 540});  // bottom-left went to bottom-right
    ExpectVec(corners[2], {350, 740});
    // The world rect is the upright box around the turned corners, so width and height change
    // places.
    const Rect box = bar.Transform().WorldRect();
    ExpectVec(Vec2{box.width, box.height}, {20, 200});

    std::vector<RaycastResult> hits;
    // 80 units above the centre: inside the turned bar, which reaches 100 up, but outside the
    // unturned one, which reaches only 10.
    raycaster.Raycast({360, 720}, hits);
    EXPECT_EQ(hits.size(), 1u);
    // The same vector is passed again and must come back empty, so a raycast replaces earlier hits
    // instead of adding to them.
    raycaster.Raycast({440, 640}, hits);  // inside the unturned bar, outside the turned one
    EXPECT_TRUE(hits.empty());
}

TEST(Rotation, TurnedCameraTurnsWhatItShowsAndMapsBack) {
    Runtime rt;
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag(Camera::kMainTag);
    Camera& camera = eye.AddComponent<Camera>();
    // The view applies the inverse of the camera's turn: an offset of (100, 0) from the centre
    // becomes (0, -100), so x 460 maps to (360, 540) while the depth stays 5.
    eye.Transform().SetLocalEulerAngles({0, 0, 90});
    // A world point right of the screen's centre shows above it when the camera rolls left.
    ExpectVec(camera.WorldToScreenPoint({460, 640, 5}), {360, 540, 5});
    ExpectVec(camera.ScreenToWorldPoint(camera.WorldToScreenPoint({123, 456, 7})), {123, 456, 7});

    // A yaw slides what lies at a depth sideways, by depth x sin(yaw).
    eye.Transform().SetLocalEulerAngles({0, 2, 0});
    const Vec2 shifted = camera.ViewOfPlane(1000.f).Apply({360, 640});
    EXPECT_NEAR(std::abs(shifted.x - 360.f), 1000.f * std::sin(2.f * 3.14159265f / 180.f), 0.05f);
}

TEST(Rotation, CanvasSeenThroughACameraMovesItsPicturesAndLinesTogether) {
    Runtime rt;
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag(Camera::kMainTag);
    Camera& camera = eye.AddComponent<Camera>();
    SceneObject& root = SceneObject::Create("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.worldCamera = &camera;
    canvas.planeDistance = 1000.f;
    SceneObject& picture = SceneObject::Create("Picture", &root);
    picture.Transform().Place({0, 0}, {360, 640}, {100, 100});
    picture.AddComponent<Image>();
    auto& line = SceneObject::Create("Line", &root).AddComponent<LineRenderer>();
    // The line starts at the picture's centre, so both must land on the same point whatever the
    // camera does.
    line.SetPosition(0, {360, 640, 1});
    line.SetPosition(1, {460, 640, 1});

    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_TRUE(list.Commands()[0].transform.IsIdentity());  // at rest the canvas lies on the screen
    EXPECT_TRUE(list.Commands()[1].transform.IsIdentity());

    eye.Transform().SetLocalEulerAngles({0, 3, 0});
    // Commands 0 and 1 are read again below, so building must start the list afresh; leftovers
    // would still carry the identity transform.
    SceneRenderer::BuildDrawList(rt, list);
    const Vec2 pictureCentre = list.Commands()[0].transform.Apply(list.Commands()[0].rect.Center());
    const Vec2 lineStart = list.Commands()[1].transform.Apply(list.Commands()[1].from);
    // At distance 1000 a yaw of 3 degrees shifts the centre by about 52, well past the 40 asked
    // for.
    EXPECT_GT(std::abs(pictureCentre.x - 360.f), 40.f);
    ExpectVec(pictureCentre, lineStart);
}

}  // namespace
}  // namespace engine
