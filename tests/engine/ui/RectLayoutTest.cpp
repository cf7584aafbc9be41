/*
 * Checks how a rect transform turns anchors, pivot, anchored position, size delta and scale into a
 * world rect, with hand-computed numbers. Tests build a small parent chain inside a live Runtime,
 * set layout fields on it and read back WorldRect, Position or Size. The runtime has to exist
 * before objects are created, so it is the first local in each test or loop pass. Y grows upwards
 * and a rect is given by its lower-left corner and size. Several tests read a rect, change
 * something above it and read again, which exercises the cached placement as well as the
 * arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Compares within an absolute 0.001, since the expected values come from exact arithmetic and the
// actual ones from chained float operations. The checks are non-fatal, so one wrong side does not
// hide the other three. A failure is reported at these lines, which is why the table tests add a
// SCOPED_TRACE with the case name.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A root whose rect is (0,0)-(400,200) with its pivot in the middle.
SceneObject& MakePanel() {
    // There is no parent here, so the anchored position is the world position of the pivot: the
    // left edge is 200 - 400 * 0.5 = 0 and the bottom edge is 100 - 200 * 0.5 = 0.
    SceneObject& panel = SceneObject::Create("Panel");
    panel.Transform().sizeDelta = {400.f, 200.f};
    panel.Transform().anchoredPosition = {200.f, 100.f};
    return panel;
}

struct LayoutCase {
    const char* name;
    // The anchors are fractions of the parent's size. The rect's size is the anchor box plus
    // sizeDelta, and its pivot lands at the pivot fraction of the anchor box plus
    // anchoredPosition.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

TEST(RectLayout, AnchorsPivotPositionAndSizeResolveAgainstTheParent) {
    // Two rows worked through on the 400 x 200 panel. Upper-right: the anchor is (400,200), the
    // pivot lands at (395,195), and with pivot (1,1) and size 20 the lower-left corner is
    // (375,175). Horizontal band: the anchor box is 400 wide and 0 high at y = 100, the pivot sits
    // at y = 110, and a height of 30 puts the bottom at 95.
    const LayoutCase cases[] = {
        {"centred point anchor", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        {"lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
        {"upper-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20}, {375, 175, 20, 20}},
        {"pivot off the anchor", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {40, 20}, {200, 80, 40, 20}},
        {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
        {"stretch with inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {10, 5, 380, 190}},
        {"stretch, shifted, odd pivot", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-20, -10}, {5, 5, 380, 190}},
        {"horizontal band", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 10}, {0, 30}, {0, 95, 400, 30}},
        {"right half", {.5f, 0}, {1, 1}, {1, .5f}, {0, 0}, {0, 0}, {200, 0, 200, 200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each row keeps objects of one case from being present in the next.
        Runtime rt;
        SceneObject& panel = MakePanel();
        RectTransform& t = SceneObject::Create("Child", &panel).Transform();
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.anchoredPosition;
        t.sizeDelta = c.sizeDelta;
        ExpectRect(t.WorldRect(), c.expected);
        // Position reports the pivot and not the corner or centre, so the expected point is
        // derived from the expected rect: for the upper-right row, (375,175) + (20,20) * (1,1) =
        // (395,195).
        const Vec2 pivotPoint = c.expected.Min() + c.expected.Size() * c.pivot;
        ExpectVec(t.Position(), {pivotPoint, 0.f});
    }
}

TEST(RectLayout, CornerOffsetsSetTheCornersWhateverThePivot) {
    for (Vec2 pivot : {Vec2{.5f, .5f}, Vec2{0.f, 1.f}, Vec2{.25f, .75f}}) {
        Runtime rt;
        SceneObject& panel = MakePanel();
        RectTransform& t = SceneObject::Create("Child", &panel).Transform();
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        // The pivot is set before the offsets because changing it afterwards would shift the rect:
        // anchoredPosition keeps its value but then places a different point.
        t.pivot = pivot;
        // Offsets are measured from the matching corner of the anchor box, here the whole panel.
        // The corners become (10,20) and (400 - 30, 200 - 40) = (370,160), hence a size of 360 x
        // 140. Each setter has to leave the opposite corner where it was, or the second call would
        // undo the first.
        t.SetOffsetMin({10, 20});
        t.SetOffsetMax({-30, -40});
        ExpectRect(t.WorldRect(), {10, 20, 360, 140});
        EXPECT_NEAR(t.OffsetMin().x, 10.f, 1e-4f);
        EXPECT_NEAR(t.OffsetMin().y, 20.f, 1e-4f);
        EXPECT_NEAR(t.OffsetMax().x, -30.f, 1e-4f);
        EXPECT_NEAR(t.OffsetMax().y, -40.f, 1e-4f);
        // Zero offsets fill the anchor box exactly: how a cell is dropped into a slot.
        t.SetOffsetMin({0, 0});
        t.SetOffsetMax({0, 0});
        ExpectRect(t.WorldRect(), {0, 0, 400, 200});
    }
}

TEST(RectLayout, StretchedChildrenFollowTheirParentsSize) {
    Runtime rt;
    SceneObject& panel = MakePanel();
    SceneObject& middle = SceneObject::Create("Middle", &panel);
    middle.Transform().Stretch(10, 10, 10, 10);
    SceneObject& inner = SceneObject::Create("Inner", &middle);
    // The fourth inset is taken from the top. The middle rect spans y 10 to 190, so the inner one
    // ends at 140 and is 130 high.
    inner.Transform().Stretch(0, 0, 0, 50);
    ExpectRect(inner.Transform().WorldRect(), {10, 10, 380, 130});

    // The panel now spans x -100 to 500. Insets of 10 on both sides leave the middle rect at -90
    // with a width of 580, and the inner rect follows through two levels.
    panel.Transform().sizeDelta = {600.f, 200.f};  // grows around its centre (200,100)
    ExpectRect(middle.Transform().WorldRect(), {-90, 10, 580, 180});
    ExpectRect(inner.Transform().WorldRect(), {-90, 10, 580, 130});

    // SetSize keeps a stretched axis stretching: the extra 20 stays with the parent's growth.
    inner.Transform().SetSize({600.f, 100.f});
    EXPECT_NEAR(inner.Transform().Size().x, 600.f, 1e-4f);
    // The middle rect becomes 700 - 20 = 680 wide, and the 20 held in the inner size delta brings
    // that child to 700.
    panel.Transform().sizeDelta = {700.f, 200.f};
    EXPECT_NEAR(inner.Transform().Size().x, 700.f, 1e-4f);
}

// Placement is cached; every change that moves a rect must still reach it, however far up it happens,
// after the rect has been read once.
TEST(RectLayout, ChangesAnywhereUpTheChainReachACachedRect) {
    struct ChangeCase {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing. The objects are
        // passed in since they are rebuilt for each case.
        void (*change)(SceneObject& root, SceneObject& middle, SceneObject& leaf, SceneObject& other);
        Rect expected;
    };
    // The less obvious results: growing the root to 300 spreads it over y -50 to 250, so the
    // middle starts at -40 and the leaf is 280 - 50 = 230 high. Scaling the middle by 0.5 shrinks
    // it around its pivot at x = 200, giving 105 to 295. The leaf's top inset is stored as size
    // delta -50 and anchored y -25, so moving its pivot to the bottom puts that edge at 10 - 25 =
    // -15.
    const ChangeCase cases[] = {
        {"nothing changes",
         [](SceneObject&, SceneObject&, SceneObject&, SceneObject&) {},
         {10, 10, 380, 130}},
        {"root moved",
         [](SceneObject& root, SceneObject&, SceneObject&, SceneObject&) {
             root.Transform().anchoredPosition.x += 5;
         },
         {15, 10, 380, 130}},
        {"root grown",
         [](SceneObject& root, SceneObject&, SceneObject&, SceneObject&) {
             root.Transform().sizeDelta.y = 300;
         },
         {10, -40, 380, 230}},
        {"middle scaled",
         [](SceneObject&, SceneObject& middle, SceneObject&, SceneObject&) {
             middle.Transform().localScale = {0.5f, 1.f, 1.f};
         },
         {105, 10, 190, 130}},
        {"leaf's own pivot",
         [](SceneObject&, SceneObject&, SceneObject& leaf, SceneObject&) {
             leaf.Transform().pivot = {0.f, 0.f};
         },
         {10, -15, 380, 130}},
        {"leaf's own inset",
         [](SceneObject&, SceneObject&, SceneObject& leaf, SceneObject&) {
             leaf.Transform().Stretch(0, 0, 0, 0);
         },
         {10, 10, 380, 180}},
        {"leaf moved to another parent",
         [](SceneObject&, SceneObject&, SceneObject& leaf, SceneObject& other) { leaf.SetParent(&other); },
         {0, 0, 100, 50}},
        {"middle moved to another parent",
         [](SceneObject&, SceneObject& middle, SceneObject&, SceneObject& other) {
             middle.SetParent(&other);
         },
         {10, 10, 80, 30}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        SceneObject& root = MakePanel();
        SceneObject& middle = SceneObject::Create("Middle", &root);
        middle.Transform().Stretch(10, 10, 10, 10);
        SceneObject& leaf = SceneObject::Create("Leaf", &middle);
        leaf.Transform().Stretch(0, 0, 0, 50);
        SceneObject& other = SceneObject::Create("Other");
        other.Transform().Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
        // This read fills the cache. Without it the read after the change would compute the
        // placement for the first time and could not expose a stale value.
        ExpectRect(leaf.Transform().WorldRect(), {10, 10, 380, 130});
        c.change(root, middle, leaf, other);
        ExpectRect(leaf.Transform().WorldRect(), c.expected);
    }
}

// A read-only pass checks each transform once; a change made between two passes still shows in the next.
TEST(RectLayout, ReadPassesSeeChangesMadeBetweenThem) {
    Runtime rt;
    SceneObject& root = MakePanel();
    // Middle keeps the default layout, 100 x 100 centred on the panel's middle at (200,100). Its
    // lower-left corner is therefore (150,50), which is where the leaf sits.
    SceneObject& leaf = SceneObject::Create("Leaf", &SceneObject::Create("Middle", &root));
    leaf.Transform().Place({0, 0}, {0, 0}, {10, 10}, {0, 0});
    {
        // The pass lasts as long as this local. The inner scope ends it before the root is moved,
        // because layout is meant to stay unchanged while a pass is open.
        const LayoutReadPass pass;
        ExpectRect(leaf.Transform().WorldRect(), {150, 50, 10, 10});
        ExpectRect(leaf.Transform().WorldRect(), {150, 50, 10, 10});
    }
    root.Transform().anchoredPosition.x += 5;
    {
        const LayoutReadPass pass;
        ExpectRect(leaf.Transform().WorldRect(), {155, 50, 10, 10});
    }
    root.Transform().anchoredPosition.x += 5;
    // Read with no pass open, so the change must also get through on the ordinary path after
    // passes have been used.
    ExpectRect(leaf.Transform().WorldRect(), {160, 50, 10, 10});
}

TEST(RectLayout, NestedScaleMultipliesPositionsAndSizes) {
    Runtime rt;
    SceneObject& parent = SceneObject::Create("Parent");
    // The parent keeps its default size and centred pivot, so a child anchored at (.5,.5) is
    // measured from the parent's pivot at (100,100).
    parent.Transform().anchoredPosition = {100, 100};
    parent.Transform().localScale = {2.f, 3.f, 1.f};
    SceneObject& child = SceneObject::Create("Child", &parent);
    child.Transform().Place({.5f, .5f}, {10, 10}, {20, 20});
    child.Transform().localScale = {0.5f, 1.f, 1.f};
    SceneObject& grandchild = SceneObject::Create("Grandchild", &child);
    grandchild.Transform().Place({.5f, .5f}, {4, 0}, {8, 8});

    // Offsets are scaled by the ancestors but not by the object's own scale: (10,10) * (2,3) =
    // (20,30) from (100,100). The size takes the child's own scale too, (2 * 0.5, 3) = (1,3), so
    // 20 x 20 becomes 20 x 60. The grandchild's offset (4,0) is then scaled by (1,3) and stays
    // (4,0).
    ExpectVec(child.Transform().Position(), {120, 130, 0});
    ExpectRect(child.Transform().WorldRect(), {110, 100, 20, 60});
    ExpectVec(child.Transform().LossyScale(), {1, 3, 1});
    ExpectVec(grandchild.Transform().Position(), {124, 130, 0});
    ExpectRect(grandchild.Transform().WorldRect(), {120, 118, 8, 24});

    const Vec2 local{3.f, -2.f};
    // Local points are measured from the pivot: (3,-2) * (1,3) = (3,-6), added to (124,130), gives
    // (127,124).
    const Vec2 world = grandchild.Transform().TransformPoint(local);
    EXPECT_NEAR(world.x, 127.f, 1e-4f);
    EXPECT_NEAR(world.y, 124.f, 1e-4f);
    const Vec2 back = grandchild.Transform().InverseTransformPoint(world);
    EXPECT_NEAR(back.x, local.x, 1e-4f);
    EXPECT_NEAR(back.y, local.y, 1e-4f);
}

TEST(RectLayout, SetPositionRoundTripsUnderScaledStretchedParents) {
    Runtime rt;
    SceneObject& parent = MakePanel();
    parent.Transform().localScale = {2.f, 0.5f, 2.f};
    parent.Transform().z = 1.f;
    SceneObject& child = SceneObject::Create("Child", &parent);
    child.Transform().anchorMin = {0.2f, 0.f};
    child.Transform().anchorMax = {0.6f, 1.f};
    child.Transform().pivot = {0.f, 1.f};
    child.Transform().z = 3.f;
    // The x and y of the result are fed back in, leaving depth as the value under test: the
    // parent's 1 plus 3 times its z scale of 2 is 7.
    ExpectVec(child.Transform().Position(), {child.Transform().Position().XY(), 7.f});  // depth adds up

    // SetPosition has to undo the parent's scale and the stretched anchor box before storing local
    // values. For a target depth of 5 the local z must become (5 - 1) / 2 = 2.
    for (Vec3 target : {Vec3{0, 0, 0}, Vec3{321.5f, -40.f, 5.f}, Vec3{-1000, 1000, -2}}) {
        child.Transform().SetPosition(target);
        ExpectVec(child.Transform().Position(), target);
    }
    // Re-parenting with worldPositionStays keeps the world point.
    SceneObject& other = SceneObject::Create("Other");
    other.Transform().anchoredPosition = {50, 60};
    other.Transform().localScale = {4.f, 4.f, 1.f};
    // This is the last target of the loop, (-1000,1000,-2). Keeping it under a parent at (50,60)
    // with scale 4 means the local fields must be rewritten.
    const Vec3 before = child.Transform().Position();
    child.SetParent(&other, true);
    ExpectVec(child.Transform().Position(), before);
}

TEST(RectLayout, RootCanvasCoversTheScreenAndNativeSizeFollowsTheSprite) {
    Runtime rt;
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<Canvas>();
    ExpectRect(root.Transform().WorldRect(), {0, 0, 720, 1280});
    SceneObject& stretched = SceneObject::Create("Full", &root);
    stretched.Transform().Stretch();
    ExpectRect(stretched.Transform().WorldRect(), {0, 0, 720, 1280});

    Sprite sprite;
    sprite.nativeSize = {64.f, 48.f};
    SceneObject& icon = SceneObject::Create("Icon", &stretched);
    // These anchors span the right half of a 720 wide parent, so the width is 360 plus the default
    // size delta of 100. It makes the native size test harder than a point anchor would, since the
    // size delta is not the size.
    icon.Transform().anchorMin = {0.5f, 0.5f};
    icon.Transform().anchorMax = {1.f, 1.f};
    Image& image = icon.AddComponent<Image>();
    image.SetNativeSize();  // no sprite: nothing changes
    EXPECT_NEAR(icon.Transform().Size().x, 360.f + 100.f, 1e-4f);
    image.sprite = &sprite;
    // To reach 64 x 48 over an anchor box of 360 x 640, the size delta has to become (-296,-592).
    // Writing the sprite's size straight into it would give 424 x 688.
    image.SetNativeSize();
    EXPECT_NEAR(icon.Transform().Size().x, 64.f, 1e-4f);
    EXPECT_NEAR(icon.Transform().Size().y, 48.f, 1e-4f);

    // A nested canvas keeps the layout it was given.
    SceneObject& nested = SceneObject::Create("Nested", &root);
    nested.Transform().Place({0, 0}, {10, 10}, {50, 50}, {0, 0});
    nested.AddComponent<Canvas>();
    ExpectRect(nested.Transform().WorldRect(), {10, 10, 50, 50});
}

}  // namespace
}  // namespace engine
