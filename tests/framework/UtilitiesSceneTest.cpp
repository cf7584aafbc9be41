/*
 * Checks helper functions for object trees, transforms, vectors, fades, device kinds and explosion
 * pushes, mostly by building a small scene and comparing the result with values worked out by
 * hand. Each scene test first makes its own Runtime, which the objects and components live in and
 * which Frame moves on: destruction, routines and physics forces finish there, so several tests
 * look both before and after a frame. Tests of plain arithmetic need no Runtime and run through
 * tables of cases. The device description is static state and has to be put back after use.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CUtils.h"
#include "framework/DeviceUtil.h"
#include "framework/SceneExtension.h"
#include "framework/TransformExtension.h"

namespace framework {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Turns nodes into names so that a traversal is compared as readable text, order included; the
// pointers must not be null.
std::vector<std::string> Names(const std::vector<SceneObject*>& nodes) {
    std::vector<std::string> out;
    for (const SceneObject* n : nodes) out.push_back(n->Name());
    return out;
}

TEST(UtilitiesSceneTest, TraversalListsRootFirstAndSiblingsInReverse) {
    engine::Runtime rt;
    auto& root = SceneObject::Create("root");
    auto& a = SceneObject::Create("A", &root);
    SceneObject::Create("B", &root);
    SceneObject::Create("A1", &a);
    // Each node comes before its children and the later sibling first, the order a stack gives: A
    // and B go in, B comes out, then A followed by A1.
    EXPECT_EQ(Names(TransformExtension::GetAllChildren(root)),
              (std::vector<std::string>{"root", "B", "A", "A1"}));
    EXPECT_EQ(Names(CUtils::GetAllSceneObjects(root)), (std::vector<std::string>{"root", "B", "A", "A1"}));
    auto& lone = SceneObject::Create("lone");
    EXPECT_EQ(Names(TransformExtension::GetAllChildren(lone)), (std::vector<std::string>{"lone"}));
}

TEST(UtilitiesSceneTest, GetChildrenRereadsTheCountAndDestroyChildrenWaitsForFrameEnd) {
    engine::Runtime rt;
    auto& root = SceneObject::Create("root");
    SceneObject::Create("A", &root);
    std::vector<std::string> seen;
    // The walk looks at the child count again at each step, so "added" is visited too. The size
    // check allows one addition; adding on each visit would keep the loop going for ever.
    for (SceneObject* child : TransformExtension::GetChildren(root)) {
        seen.push_back(child->Name());
        if (seen.size() == 1) SceneObject::Create("added", &root);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "added"}));

    TransformExtension::DestroyChildren(root);
    // Destroyed children stay attached until the frame ends, so code that runs in between still
    // counts them.
    EXPECT_EQ(root.ChildCount(), 2u);
    rt.Frame(1.f / 60);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(UtilitiesSceneTest, PathsAndHierarchyOrderIds) {
    engine::Runtime rt;
    SceneObject::Create("first");
    SceneObject::Create("second");
    auto& third = SceneObject::Create("third");
    SceneObject::Create("x", &third);
    auto& child = SceneObject::Create("y", &third);
    EXPECT_EQ(TransformExtension::GetPath(third), "/third");
    EXPECT_EQ(TransformExtension::GetPath(child), "/third/y");
    // Ids are sibling positions, counted from 0: "third" is root number 2 and "y" its child number
    // 1.
    EXPECT_EQ(SceneExtension::GetObjectHierarchyOrderId(third), "/2");
    EXPECT_EQ(SceneExtension::GetObjectHierarchyOrderId(child), "/2/1");
}

TEST(UtilitiesSceneTest, PositionSettersChangeOneComponent) {
    engine::Runtime rt;
    auto& parent = SceneObject::Create("parent");
    parent.Transform().anchoredPosition = {100.f, 200.f};
    parent.Transform().localScale = {2.f, 2.f, 1.f};
    auto& node = SceneObject::Create("node", &parent);
    node.Transform().anchoredPosition = {10.f, 20.f};

    // The parent maps local to world as 100 + 2x and 200 + 2y, so the node starts at (120, 240).
    // World x 50 becomes local (50 - 100) / 2 = -25 and y keeps its 240.
    TransformExtension::SetWorldX(node, 50.f);
    EXPECT_EQ(node.Transform().Position(), (Vec3{50.f, 240.f, 0.f}));
    TransformExtension::SetWorldYOffset(node, 10.f);
    EXPECT_EQ(node.Transform().Position().y, 250.f);
    TransformExtension::SetLocalY(node, 5.f);
    EXPECT_EQ(node.Transform().LocalPosition().y, 5.f);
    TransformExtension::SetLocalXOffset(node, 3.f);
    EXPECT_EQ(node.Transform().LocalPosition().x, -22.f);  // world x 50 was local -25
    TransformExtension::SetScaleY(node, 3.f);
    EXPECT_EQ(node.Transform().localScale, (Vec3{1.f, 3.f, 1.f}));
    TransformExtension::SetAnchoredPosX(node, 7.f);
    TransformExtension::SetAnchoredPosYOffset(node, 1.f);
    EXPECT_EQ(node.Transform().anchoredPosition, (Vec2{7.f, 6.f}));

    auto& other = SceneObject::Create("other");
    TransformExtension::MatchWorld(other, node, true);
    EXPECT_EQ(other.Transform().Position().XY(), node.Transform().Position().XY());
    // With true the world scale is copied as well: the parent's 2 times the node's (1, 3) gives
    // (2, 6).
    EXPECT_EQ(other.Transform().localScale, (Vec3{2.f, 6.f, 1.f}));

    // Turns are matched too: a turned parent's child copies its world turn, a sibling its local one.
    parent.Transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
    node.Transform().SetLocalEulerAngles({0.f, 0.f, 15.f});
    TransformExtension::MatchWorld(other, node, false);
    // The parent's 30 degrees plus the node's 15; rounding in the rotation calls for a tolerance.
    EXPECT_NEAR(other.Transform().EulerAngles().z, 45.f, 1e-3f);
    EXPECT_NEAR((other.Transform().Position() - node.Transform().Position()).Length(), 0.f, 1e-3f);
    auto& sibling = SceneObject::Create("sibling", &parent);
    TransformExtension::MatchLocal(sibling, node);
    EXPECT_NEAR(sibling.Transform().LocalEulerAngles().z, 15.f, 1e-3f);
}

TEST(UtilitiesSceneTest, IsInLayerMaskReadsTheObjectsLayerBit) {
    engine::Runtime rt;
    auto& object = SceneObject::Create("object");
    EXPECT_TRUE(SceneExtension::IsInLayerMask(object, 1u));  // the default layer 0
    object.SetLayer(31);
    // This mask holds bits 0 to 30, that is every layer except 31.
    EXPECT_FALSE(SceneExtension::IsInLayerMask(object, 0x7fffffffu));
    EXPECT_TRUE(SceneExtension::IsInLayerMask(object, 1u << 31));
}

TEST(UtilitiesSceneTest, AddChildFromTemplateBuildsUnderTheNodeAndRenames) {
    engine::Runtime rt;
    auto& node = SceneObject::Create("node");
    engine::Template tmpl = [](SceneObject* parent) -> SceneObject& {
        auto& made = SceneObject::Create("made", parent);
        made.Transform().anchoredPosition = {4.f, 5.f};
        return made;
    };
    // A template is a callable that builds its object under the given parent; a name passed here
    // replaces the one it chose, and leaving it out keeps "made".
    SceneObject& copy = TransformExtension::AddChildFromTemplate(node, tmpl, "renamed");
    EXPECT_EQ(copy.Parent(), &node);
    EXPECT_EQ(copy.Name(), "renamed");
    EXPECT_EQ(copy.Transform().anchoredPosition, (Vec2{4.f, 5.f}));
    EXPECT_EQ(TransformExtension::AddChildFromTemplate(node, tmpl).Name(), "made");
}

TEST(UtilitiesSceneTest, Remap) {
    struct Case {
        float v, fromMin, fromMax, toMin, toMax, expected;
    };
    // The input is turned into a share of its range, held to 0..1, then applied to the output
    // range. Reversed input works the same way: (5 - 10) / (0 - 10) = 0.5. An empty range has no
    // share to compute and gives toMin.
    const Case cases[] = {
        {5.f, 0.f, 10.f, 100.f, 200.f, 150.f},   // middle
        {-1.f, 0.f, 10.f, 100.f, 200.f, 100.f},  // below: the nearer end
        {11.f, 0.f, 10.f, 100.f, 200.f, 200.f},  // above
        {3.f, 2.f, 2.f, 100.f, 200.f, 100.f},    // degenerate input range
        {5.f, 10.f, 0.f, 0.f, 1.f, 0.5f},        // reversed input range
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SceneExtension::Remap(c.v, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected)
            << c.v;
        EXPECT_FLOAT_EQ(SceneExtension::Remap(c.v, {c.fromMin, c.fromMax, c.toMin, c.toMax}), c.expected);
    }
    // The share 0.5 is applied to each component, so 20..40 gives 30.
    EXPECT_EQ(SceneExtension::Remap(5.f, 0.f, 10.f, Vec3{0.f, 10.f, 20.f}, Vec3{10.f, 20.f, 40.f}),
              (Vec3{5.f, 15.f, 30.f}));
}

TEST(UtilitiesSceneTest, Intersects) {
    struct Case {
        Rect a, b;
        bool hit;
        Rect area;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {}},  // sharing an edge only
        {{0, 0, 10, 10}, {20, 20, 5, 5}, false, {}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true, {2, 2, 3, 3}},  // inside
    };
    for (const Case& c : cases) {
        // Filled with 9s so that a miss has to overwrite it with an empty rect rather than leave
        // it alone.
        Rect area{9, 9, 9, 9};
        EXPECT_EQ(SceneExtension::Intersects(c.a, c.b, area), c.hit);
        EXPECT_EQ(area, c.area);
    }
}

TEST(UtilitiesSceneTest, VectorHelpers) {
    const Vec2 r = SceneExtension::Rotate({1.f, 0.f}, 90.f);
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_NEAR(r.y, 1.f, 1e-6f);
    EXPECT_EQ(SceneExtension::Multiply({1, 2, 3}, {2, 3, 4}), (Vec3{2, 6, 12}));
    EXPECT_EQ(SceneExtension::Divide({2, 6, 12}, {2, 3, 4}), (Vec3{1, 2, 3}));
    EXPECT_EQ(SceneExtension::XZ({1, 2, 3}), (Vec2{1, 3}));
    EXPECT_EQ(SceneExtension::UpdateXZ({1, 2, 3}, 7, 9), (Vec3{7, 2, 9}));
    EXPECT_EQ(SceneExtension::AddZ({1, 2, 3}, 1), (Vec3{1, 2, 4}));

    // The third argument is a direction of any length: the dot product 6 over the squared length 4
    // gives 1.5 steps of (2, 0). A zero direction yields the line's starting point.
    EXPECT_EQ(SceneExtension::FindNearestPointOnLine({3, 4}, {0, 0}, {2, 0}), (Vec2{3, 0}));
    EXPECT_EQ(SceneExtension::FindNearestPointOnLine({3, 4}, {1, 1}, {0, 0}), (Vec2{1, 1}));

    // The flat direction (3, 4) has length 5, so 10 units go to (6, 8), past the target; y is left
    // alone. With no flat distance there is no direction, and the point stays put.
    EXPECT_EQ(SceneExtension::MoveTowardsDirOnXZ({0, 5, 0}, {3, 100, 4}, 10.f), (Vec3{6, 5, 8}));
    EXPECT_EQ(SceneExtension::MoveTowardsDirOnXZ({1, 5, 1}, {1, 9, 1}, 10.f), (Vec3{1, 5, 1}));
}

TEST(UtilitiesSceneTest, FindNearestPointPrefersTheEarlierOnATie) {
    engine::Runtime rt;
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b");
    auto& c = SceneObject::Create("c");
    a.Transform().anchoredPosition = {10.f, 0.f};
    b.Transform().anchoredPosition = {-10.f, 0.f};
    c.Transform().anchoredPosition = {30.f, 0.f};
    // a and b are both 10 away from the origin, so the order in the list decides; c comes first
    // but is 30 away.
    EXPECT_EQ(SceneExtension::FindNearestPoint({}, {&c, &a, &b}), &a);
    EXPECT_EQ(SceneExtension::FindNearestPoint({}, {&c, &b, &a}), &b);
    EXPECT_EQ(SceneExtension::FindNearestPoint({}, {}), nullptr);
}

TEST(UtilitiesSceneTest, SetInteractableColorSpreadsTheButtonAlpha) {
    engine::Runtime rt;
    auto& root = SceneObject::Create("button");
    auto& face = root.AddComponent<engine::Image>();
    face.SetAlpha(0.4f);
    auto& button = root.AddComponent<engine::Button>();
    auto& icon = SceneObject::Create("icon", &root).AddComponent<engine::Image>();
    auto& label = SceneObject::Create("label", &root).AddComponent<engine::Text>();
    SceneExtension::SetInteractableColor(button);
    EXPECT_FLOAT_EQ(icon.Alpha(), 0.4f);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.4f);
}

TEST(UtilitiesSceneTest, ClipPlayerHelpersShowThePoseAndRestart) {
    engine::Runtime rt;
    engine::AnimationClip clip("count", 1.f);
    clip.Key("", engine::AnimProperty::AnchoredPositionX, 0.f, 0.f);
    clip.Key("", engine::AnimProperty::AnchoredPositionX, 1.f, 100.f);
    auto& obj = SceneObject::Create("counter");
    auto& player = obj.AddComponent<engine::ClipPlayer>();
    player.playAutomatically = false;
    player.clip = &clip;

    // A quarter of the way between the keys 0 and 100 is 25. The pose is shown without playing, so
    // the half-second frame below does not move it.
    SceneExtension::MoveToNormalizedTime(player, 0.25f);
    EXPECT_FLOAT_EQ(obj.Transform().anchoredPosition.x, 25.f);
    EXPECT_FALSE(player.IsPlaying());
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(obj.Transform().anchoredPosition.x, 25.f);  // stays still

    SceneExtension::PlayFromStart(player);
    EXPECT_TRUE(player.IsPlaying("count"));
    EXPECT_FLOAT_EQ(obj.Transform().anchoredPosition.x, 0.f);
}

TEST(UtilitiesSceneTest, FadeRoutineReachesTheTargetAtTheDuration) {
    engine::Runtime rt;
    auto& obj = SceneObject::Create("panel");
    auto& group = obj.AddComponent<engine::CanvasGroup>();
    auto& owner = obj.AddComponent<engine::Component>();
    rt.Frame(0.25f);  // the delta the first step reads
    // The first step runs inside StartRoutine with the last frame's 0.25 s, so alpha is 0.75
    // already; three more frames complete the one second.
    owner.StartRoutine(CUtils::FadeOut(&group, 0.f, 1.f));
    EXPECT_FLOAT_EQ(group.alpha, 0.75f);
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    rt.Frame(0.25f);
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.f);

    owner.StartRoutine(CUtils::FadeIn(&group, 1.f, 0.f));
    EXPECT_FLOAT_EQ(group.alpha, 1.f);  // no duration: at once
}

TEST(UtilitiesSceneTest, DeviceTests) {
    struct Case {
        const char* model;
        int w, h;
        bool notched, ipad;
    };
    // iPhone11,8 and iPhone12,1 have the same screen but differ in the result, so there the model
    // decides; for "Pixel" the screen's proportions do, in either orientation. The iPad match
    // ignores case and surrounding spaces.
    const Case cases[] = {
        {"iPhone10,3", 1170, 2532, true, false}, {"iPhone11,8", 828, 1792, true, false},
        {"iPhone12,1", 828, 1792, false, false}, {"Pixel", 720, 1560, true, false},
        {"Pixel", 1560, 720, true, false},       {"Pixel", 1125, 2436, true, false},
        {"Pixel", 1080, 1920, false, false},     {"  iPad8,1 ", 2048, 2732, false, true},
        {"IPAD", 2048, 2732, false, true},       {"desktop", 720, 1280, false, false},
    };
    for (const Case& c : cases) {
        DeviceUtil::SetDevice({c.model, c.w, c.h});
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.notched) << c.model << " " << c.w << "x" << c.h;
        EXPECT_EQ(CUtils::IsIpad(), c.ipad) << c.model;
    }
    DeviceUtil::SetDevice({});
}

TEST(UtilitiesSceneTest, LinkedListRingWalk) {
    std::list<int> ring{1, 2, 3};
    auto last = std::prev(ring.end());
    // Next wraps from the last element to the first and Previous from the first to the last, so
    // the walk does not stop at end().
    EXPECT_EQ(*CUtils::Next(ring, last), 1);
    EXPECT_EQ(*CUtils::Previous(ring, ring.begin()), 3);
    EXPECT_EQ(*CUtils::Next(ring, ring.begin()), 2);
}

}  // namespace
TEST(UtilitiesSceneTest, ExplosionsPushAwayWithinTheirRadiusAndDoNothingBeyond) {
    engine::Runtime rt;
    auto& object = SceneObject::Create("crate");
    object.Transform().SetPosition({3.f, 0.f, 0.f});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    object.AddComponent<engine::CircleCollider2D>();
    rt.Frame(1.f / 60.f);
    // The frame above ran with gravity on, so it is switched off and the speed it gave cleared;
    // what follows then comes from the explosions alone.
    body.SetUseGravity(false);
    body.SetVelocity({});
    // Out of reach: nothing, whichever form.
    SceneExtension::AddExplosionForce(body, 10.f, Vec3{0.f, 0.f, 0.f}, 2.f, 1.f);
    SceneExtension::AddExplosionForce(body, Vec3{0.f, 0.f, 0.f}, framework::ExplosionForce{10.f, 2.f, 0.f});
    SceneExtension::AddExplosionForce1(body, 10.f, {0.f, 0.f}, 2.f, 0.f, engine::ForceMode2D::Impulse);
    rt.Frame(1.f / 60.f);
    EXPECT_EQ(body.Velocity(), (engine::Vec2{0.f, 0.f}));
    // Within reach: pushed away from the centre, harder nearer it.
    SceneExtension::AddExplosionForce1(body, 10.f, {2.5f, 0.f}, 5.f, 0.f,
                                       engine::ForceMode2D::VelocityChange);
    // The centre is 0.5 away, so the push is 10 * (1 - 0.5) = 5. VelocityChange shows at once,
    // while the plain force further down needs a frame.
    EXPECT_NEAR(body.Velocity().x, 10.f * 0.5f, 1e-3f);
    body.SetVelocity({});
    SceneExtension::AddExplosionForce(body, 600.f, Vec3{1.f, 0.f, 0.f}, 4.f);
    rt.Frame(1.f / 60.f);
    EXPECT_GT(body.Velocity().x, 0.f);
    EXPECT_NEAR(body.Velocity().y, 0.f, 0.05f);  // the first frame's gravity left it a hair low
}

// The falloff is 1 - distance whatever the radius: the radius never cuts it short nor stretches it.
TEST(UtilitiesSceneTest, TheFirstExplosionFormFallsOffWithDistanceAloneNotWithItsRadius) {
    struct Case {
        Vec2 offset;  // the body from the centre
        float radius, upwards;
        Vec2 push;  // the velocity change of a force of 10
    };
    // Pushes are 10 * (1 - distance), never below zero: 0.25 away gives 7.5, 1.5 away gives 0. In
    // the lifted case upwards adds 0.5 to y, so (0.5, 0) points to (0.5, 0.5), and 5 along that
    // diagonal is 3.5355 each way.
    const Case cases[] = {
        {{0.5f, 0.f}, 0.3f, 0.f, {5.f, 0.f}},           // beyond the radius, within the falloff
        {{0.5f, 0.f}, 5.f, 0.f, {5.f, 0.f}},            // the same push with a wide radius
        {{0.f, -0.25f}, 0.1f, 0.f, {0.f, -7.5f}},       // straight down, away from the centre
        {{1.5f, 0.f}, 5.f, 0.f, {0.f, 0.f}},            // past the falloff's end, inside the radius
        {{0.5f, 0.f}, 0.3f, 0.5f, {3.5355f, 3.5355f}},  // lifted: the direction turns, not the strength
        {{0.f, 0.f}, 1.f, 0.f, {0.f, 0.f}},             // at the centre there is no way out
    };
    engine::Runtime rt;
    auto& object = SceneObject::Create("crate");
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    object.AddComponent<engine::CircleCollider2D>();
    rt.Frame(1.f / 60.f);
    body.SetUseGravity(false);
    for (const Case& c : cases) {
        body.SetVelocity({});
        // The centre is placed relative to the body, so it does not matter where the first frame
        // left it.
        SceneExtension::AddExplosionForce1(body, 10.f, body.Position() - c.offset, c.radius, c.upwards,
                                           engine::ForceMode2D::VelocityChange);
        const Vec2 v = body.Velocity();
        EXPECT_NEAR(v.x, c.push.x, 1e-3f)
            << "offset " << c.offset.x << ", " << c.offset.y << " r " << c.radius;
        EXPECT_NEAR(v.y, c.push.y, 1e-3f)
            << "offset " << c.offset.x << ", " << c.offset.y << " r " << c.radius;
    }
}

}  // namespace framework
