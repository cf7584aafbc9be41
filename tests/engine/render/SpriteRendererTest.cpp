/*
 * Builds small scenes, has SceneRenderer turn them into a draw list, and checks the order, corners
 * and colour of the commands. A Runtime is created before any scene object in each test and is
 * handed to the list builder. No pixels are drawn, so what is tested is the commands alone.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Sprites added to the same parent follow each other in the hierarchy, so the order of these calls
// decides ties.
SpriteRenderer& AddSprite(SceneObject& parent, const char* name, int layer, int order, float z = 0.f) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.Transform().z = z;
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sortingLayer = layer;
    sprite.sortingOrder = order;
    return sprite;
}

std::vector<std::string> DrawnNames(Runtime& rt) {
    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    std::vector<std::string> names;
    for (const DrawCommand& c : list.Commands()) names.push_back(c.source->Name());
    return names;
}

// Layer comes first: "front" is added first but has layer 1, so it follows all of layer 0. There,
// order 5 precedes 7, and the two sevens keep their hierarchy order.
TEST(SpriteRenderer, WorldSpritesSortByLayerThenOrderThenHierarchyAndSitBeforeLaterCanvases) {
    Runtime rt;
    SceneObject& world = SceneObject::Create("World");
    AddSprite(world, "front", 1, 0);
    AddSprite(world, "back", 0, 5);
    AddSprite(world, "middle", 0, 7);
    AddSprite(world, "tie", 0, 7);
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject::Create("ui", &canvas).AddComponent<Image>();
    EXPECT_EQ(DrawnNames(rt), (std::vector<std::string>{"back", "middle", "tie", "front", "ui"}));
}

// Layer and order are equal, so "near" leads as the first added. Once the depth flag is set, z
// decides and 50 is drawn before 5.
TEST(SpriteRenderer, ACameraWithADepthTexturePutsFartherSpritesFirstAmongEquals) {
    Runtime rt;
    SceneObject& eye = SceneObject::Create("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    SceneObject& world = SceneObject::Create("World");
    AddSprite(world, "near", 0, 0, 5.f);
    AddSprite(world, "far", 0, 0, 50.f);
    EXPECT_EQ(DrawnNames(rt)[0], "near");
    camera.depthTextureMode |= Camera::Depth;
    EXPECT_EQ(DrawnNames(rt)[0], "far");
}

TEST(SpriteRenderer, DrawsThroughTheCameraTurnedScaledAndFogged) {
    Runtime rt;
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.AddComponent<Camera>().orthographicSize = 320.f;  // two screen units per world unit
    SceneObject& world = SceneObject::Create("World");
    SpriteRenderer& sprite = AddSprite(world, "card", 0, 0, 100.f);
    sprite.size = {40, 20};
    sprite.color = Color::Red();
    sprite.Transform().SetPosition({360, 640, 100});
    sprite.Transform().SetLocalEulerAngles({0, 0, 90});
    // Fog runs from 0 to 200, so at depth 100 red 1 mixes evenly with black to 0.5, while alpha
    // stays 1.
    rt.Render().fog = true;
    rt.Render().fogColor = Color::Black();
    rt.Render().fogStartDistance = 0.f;
    rt.Render().fogEndDistance = 200.f;

    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(list.Size(), 1u);
    const DrawCommand& c = list.Commands()[0];
    // The local corner (-20, -10) doubles to (-40, -20), turns by 90 degrees to (20, -40), and
    // lands at (380, 600) around the centre (360, 640). The opposite corner mirrors it at (340,
    // 680).
    const auto corners = QuadCorners(c.rect, c.transform);
    // Centred on the screen's centre, 40 x 20 world units turned upright and doubled: 40 wide, 80 tall.
    EXPECT_NEAR(corners[0].x, 380.f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 600.f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 340.f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 680.f, 1e-3f);
    EXPECT_NEAR(c.color.r, 0.5f, 1e-3f);  // halfway into the fog
    EXPECT_FLOAT_EQ(c.color.a, 1.f);
}

}  // namespace
}  // namespace engine
