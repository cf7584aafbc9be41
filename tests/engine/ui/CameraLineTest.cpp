/*
 * Checks how a camera maps points between world and screen, which camera counts as the main one,
 * and which draw commands a line renderer yields through it. Each test makes its own Runtime
 * first, fills the scene through static calls, then reads the results from the camera or from a
 * DrawList. The expected numbers rest on a screen centre of (360, 640), where an orthographicSize
 * of 640 makes one world unit one screen unit.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Call this only once a Runtime exists, as the tests do. A camera left with the default tag can
// still become the main one when no enabled tagged camera is there.
Camera& MakeCamera(const char* name, const char* tag = "Untagged") {
    SceneObject& object = SceneObject::Create(name);
    object.SetTag(tag);
    return object.AddComponent<Camera>();
}

TEST(Camera, DefaultCameraMapsScreenPointsOntoTheSameWorldPoints) {
    Runtime rt;
    const Camera& camera = MakeCamera("Main Camera", Camera::kMainTag);
    for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{100, 200, 1}, Vec3{720, 1280, 5}}) {
        ExpectVec(camera.ScreenToWorldPoint(screen), screen);
        ExpectVec(camera.WorldToScreenPoint(screen), screen);
    }
}

TEST(Camera, PositionAndOrthographicSizeMoveAndZoomTheView) {
    Runtime rt;
    Camera& camera = MakeCamera("Main Camera", Camera::kMainTag);
    camera.Transform().SetPosition({50, -20, -10});
    camera.orthographicSize = 320.f;  // twice as close: one world unit is two screen units
    // The screen centre lands on the camera's own x and y, and the depth is added to the camera's
    // z: 1 - 10 = -9.
    ExpectVec(camera.ScreenToWorldPoint({360, 640, 1}), {410, 620, -9});
    // At scale 640 / 320 = 2 the corner lies 360 / 2 = 180 left of 410 and 640 / 2 = 320 below
    // 620.
    ExpectVec(camera.ScreenToWorldPoint({0, 0, 1}), {230, 300, -9});
    EXPECT_FLOAT_EQ(camera.WorldToScreenScale(), 2.f);
    for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{123, 456, 3}, Vec3{-50, 2000, 0}})
        ExpectVec(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);
}

TEST(Camera, MainPrefersTheEnabledTaggedCamera) {
    Runtime rt;
    EXPECT_EQ(Camera::Main(), nullptr);
    // The untagged camera is made first, so the tag must outweigh the order of creation.
    Camera& plain = MakeCamera("Plain");
    Camera& tagged = MakeCamera("Tagged", Camera::kMainTag);
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &plain);
    plain.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(LineRenderer, DrawsItsSegmentThroughTheMainCamera) {
    Runtime rt;
    SceneObject& board = SceneObject::Create("Board");
    // The group sits on the line's parent, and its alpha multiplies that of both end colours: 1 *
    // 0.5 = 0.5 and 0.5 * 0.5 = 0.25.
    board.AddComponent<CanvasGroup>().alpha = 0.5f;
    SceneObject& lineObject = SceneObject::Create("Line", &board);
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.SetPosition(0, {100, 100, 1});
    line.SetPosition(1, {300, 500, 1});
    line.SetWidth(4.f, 6.f);
    line.SetColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 0.5f});
    DrawList list;

    SceneRenderer::BuildDrawList(rt, list);  // no camera: world points are screen points
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Commands()[0].from, (Vec2{100, 100}));

    Camera& camera = MakeCamera("Main Camera", Camera::kMainTag);
    camera.orthographicSize = 320.f;
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(list.Size(), 1u);
    // A build refills the list instead of adding to it, so this reference must not be read after
    // the next build.
    const DrawCommand& cmd = list.Commands()[0];
    EXPECT_EQ(cmd.kind, DrawKind::Line);
    EXPECT_EQ(cmd.source, &lineObject);
    EXPECT_EQ(cmd.from, (Vec2{-160, -440}));  // 360 + (100 - 360) * 2, 640 + (100 - 640) * 2
    EXPECT_EQ(cmd.to, (Vec2{240, 360}));
    EXPECT_FLOAT_EQ(cmd.widthFrom, 8.f);
    EXPECT_FLOAT_EQ(cmd.widthTo, 12.f);
    EXPECT_EQ(cmd.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(cmd.colorTo, (Color{0, 0, 1, 0.25f}));

    // Points relative to the object follow it; a collapsed segment draws nothing.
    camera.orthographicSize = 640.f;
    line.useWorldSpace = false;
    lineObject.Transform().SetPosition({10, 20, 0});
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(list.Size(), 1u);
    // With the scale back at 1 the object's position is simply added: 100 + 10 and 100 + 20.
    EXPECT_EQ(list.Commands()[0].from, (Vec2{110, 120}));
    line.SetPosition(0, {});
    line.SetPosition(1, {});
    SceneRenderer::BuildDrawList(rt, list);
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(line.GetPosition(1), Vec3{});
}

// Dashes start at the line's start, keep the gaps, stop at its end, blend width and colour as the solid line
// would, scale with the camera, and stay few on a very long line.
TEST(LineRenderer, DashedLineIsDrawnAsDashesAlongItsSegment) {
    Runtime rt;
    SceneObject& lineObject = SceneObject::Create("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.SetPosition(0, {0, 0, 1});
    line.SetPosition(1, {100, 0, 1});
    line.SetWidth(4.f, 8.f);
    line.SetColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    line.SetDash(30.f, 10.f);
    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(list.Size(), 3u);  // 0-30, 40-70, 80-100
    const auto& dashes = list.Commands();
    ExpectVec(dashes[0].from, {0, 0, 0});
    ExpectVec(dashes[0].to, {30, 0, 0});
    ExpectVec(dashes[1].from, {40, 0, 0});
    ExpectVec(dashes[2].to, {100, 0, 0});
    // The second dash starts at 40 of 100, so its width is 4 + (8 - 4) * 0.4 = 5.6; the third
    // starts at 80, which gives 0.8 blue.
    EXPECT_NEAR(dashes[1].widthFrom, 5.6f, 1e-4f);
    EXPECT_NEAR(dashes[2].color.b, 0.8f, 1e-5f);
    EXPECT_EQ(dashes[2].colorTo, (Color{0, 0, 1, 1}));

    Camera& camera = MakeCamera("Main Camera", Camera::kMainTag);
    camera.orthographicSize = 1280.f;  // half as close: dashes and gaps halve on screen with the line
    SceneRenderer::BuildDrawList(rt, list);
    // The line is 50 long on screen with dashes of 15 and gaps of 5, still three; unscaled dashes
    // of 30 and gaps of 10 would give two.
    EXPECT_EQ(list.Size(), 3u);

    line.SetPosition(1, {100000, 0, 1});
    SceneRenderer::BuildDrawList(rt, list);
    // A period of 40 would need 2500 dashes here, so the count has to stop at the cap.
    EXPECT_EQ(list.Size(), static_cast<size_t>(LineRenderer::kMaxDashes));

    line.SetDash(0.f, 0.f);
    SceneRenderer::BuildDrawList(rt, list);
    EXPECT_EQ(list.Size(), 1u) << "solid again";
}

}  // namespace
}  // namespace engine
