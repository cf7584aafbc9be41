/*
 * Checks what BuildDrawList puts in a DrawList: which graphics appear, in what order, and with
 * what colour, rect and fill data. Boxes, text and lines are laid out under canvases, the list is
 * built, and the commands are compared by source name or field by field. Commands run back to
 * front, so a later one covers an earlier one. No frame is run, so the builder has to read the
 * current state of the objects itself, including those only marked for destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "UiFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::MakeBox;
using test::MakeCanvas;

// Reads the name through each command's source pointer, so the list must be used while its objects
// still exist.
std::vector<std::string> Sources(const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawCommand& cmd : list.Commands()) names.push_back(cmd.source->Name());
    return names;
}

TEST(DrawList, HierarchyOrderWithinTreesAndSortingOrderAcrossCanvases) {
    Runtime rt;
    // The callback runs inside LoadScene further down, so ExtraBox is created last of all and
    // belongs to the added scene.
    rt.Scenes().RegisterScene("Extra", [](Scene&) {
        SceneObject& extra = MakeCanvas("ExtraCanvas", 0);
        MakeBox(extra, "ExtraBox", {0, 0, 10, 10});
    });
    SceneObject& top = MakeCanvas("Top", 5);
    MakeBox(top, "TopBox", {0, 0, 10, 10});
    SceneObject& base = MakeCanvas("Base", 0);
    SceneObject& panel = MakeBox(base, "Panel", {0, 0, 100, 100});
    MakeBox(panel, "PanelChild", {0, 0, 10, 10});
    MakeBox(panel, "PanelChild2", {0, 0, 10, 10});
    MakeBox(base, "Sibling", {0, 0, 10, 10});
    SceneObject& kept = MakeCanvas("Kept", 0);
    MakeBox(kept, "KeptBox", {0, 0, 10, 10});
    DontDestroyOnLoad(kept);
    SceneObject& world = SceneObject::Create("World");  // no canvas: sorts as order 0
    auto& line = world.AddComponent<LineRenderer>();
    // A line whose ends coincide draws nothing, so this point gives World a length and a place in
    // the list.
    line.SetPosition(1, {10, 10, 0});
    ASSERT_NE(rt.Scenes().LoadScene("Extra", LoadSceneMode::Additive), nullptr);

    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    // Sorting order decides first, which puts TopBox (5) last although it was made first. Among
    // the order 0 trees the first scene comes before the added one, and the kept tree follows both
    // although it was made before World. Parents come before their children.
    EXPECT_EQ(Sources(list), (std::vector<std::string>{"Panel", "PanelChild", "PanelChild2", "Sibling",
                                                       "World", "ExtraBox", "KeptBox", "TopBox"}));

    base.GetComponent<Canvas>()->sortingOrder = 9;
    panel.SetAsLastSibling();
    kept.GetComponent<Canvas>()->SetEnabled(false);
    SceneRenderer::BuildDrawList(rt, list);  // rebuilt, not appended to
    // Base now has order 9 and moves behind TopBox as a whole, Panel follows Sibling together with
    // its children, and KeptBox is gone with its disabled canvas.
    EXPECT_EQ(Sources(list), (std::vector<std::string>{"World", "ExtraBox", "TopBox", "Sibling", "Panel",
                                                       "PanelChild", "PanelChild2"}));
}

TEST(DrawList, SkipsInactiveDisabledAndDestroyedAndMultipliesGroupAlphas) {
    Runtime rt;
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& outer = MakeBox(canvas, "Outer", {0, 0, 100, 100});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    SceneObject& inner = MakeBox(outer, "Inner", {0, 0, 50, 50});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.GetComponent<Image>()->color = Color{1, 0, 0, 0.8f};
    SceneObject& ignored = MakeBox(inner, "UnderDisabledGroup", {0, 0, 10, 10});
    auto& disabledGroup = ignored.AddComponent<CanvasGroup>();
    // Were this disabled group still read, its alpha of 0 would drop the box from the list.
    disabledGroup.alpha = 0.f;
    disabledGroup.SetEnabled(false);
    MakeBox(canvas, "Hidden", {0, 0, 10, 10}).SetActive(false);
    MakeBox(canvas, "Off", {0, 0, 10, 10}).GetComponent<Image>()->SetEnabled(false);
    // The object is only marked here and still hangs in the tree when the list is built, so the
    // builder must skip it by its mark.
    Destroy(&MakeBox(canvas, "Doomed", {0, 0, 10, 10}));
    SceneObject& faded = MakeBox(canvas, "Faded", {0, 0, 10, 10});
    // An alpha of 0 leaves out the object and its child altogether instead of emitting invisible
    // commands.
    faded.AddComponent<CanvasGroup>().alpha = 0.f;
    MakeBox(faded, "FadedChild", {0, 0, 10, 10});

    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(Sources(list), (std::vector<std::string>{"Outer", "Inner", "UnderDisabledGroup"}));
    EXPECT_FLOAT_EQ(list.Commands()[0].color.a, 0.5f);
    // Group alphas multiply down the tree and then with the graphic's own alpha: 0.5 * 0.5 = 0.25,
    // times 0.8 gives 0.2. The box below Inner inherits the 0.25 only, since its own group is off.
    EXPECT_FLOAT_EQ(list.Commands()[1].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(list.Commands()[1].color.r, 1.f);
    EXPECT_FLOAT_EQ(list.Commands()[2].color.a, 0.25f);
}

TEST(DrawList, WidgetsDescribeThemselvesInTheirCommands) {
    Runtime rt;
    SceneObject& canvas = MakeCanvas("Canvas");
    Sprite sprite;
    MakeBox(canvas, "Plain", {10, 20, 30, 40});
    Image& bar = *MakeBox(canvas, "Bar", {0, 0, 100, 10}).GetComponent<Image>();
    bar.sprite = &sprite;
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = Image::kOriginRight;
    // The setter clamps to 1, which the command's fillAmount confirms below.
    bar.SetFillAmount(1.5f);
    bar.preserveAspect = true;
    bar.tint = Color{0.5f, 0.5f, 0.5f, 1.f};
    Image& clock = *MakeBox(canvas, "Clock", {0, 0, 50, 50}).GetComponent<Image>();
    // No fill method is chosen here, so the command shows the default, a full radial fill.
    clock.type = ImageType::Filled;
    clock.fillAmount = 0.25f;
    clock.fillClockwise = false;
    SceneObject& label = MakeBox(canvas, "Label", {0, 0, 200, 50});
    // Scale reaches the command already applied: the 200 by 50 rect becomes 400 by 100 from the
    // same corner, and font size 40 becomes 80.
    label.Transform().localScale = {2.f, 2.f, 1.f};
    Text& text = label.AddComponent<Text>();
    text.text = "Level 3";
    text.fontSize = 40.f;
    text.bold = true;
    text.alignment = TextAlign::Left;
    text.verticalAlignment = TextVAlign::Top;
    label.AddComponent<Text>();  // empty text draws nothing

    DrawList list;
    SceneRenderer::BuildDrawList(rt, list);
    ASSERT_EQ(Sources(list), (std::vector<std::string>{"Plain", "Bar", "Clock", "Label", "Label"}));
    const DrawCommand& p = list.Commands()[0];
    EXPECT_EQ(p.kind, DrawKind::Quad);
    EXPECT_EQ(p.sprite, nullptr);
    EXPECT_EQ(p.rect, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(p.fill, FillMethod::None);
    const DrawCommand& b = list.Commands()[1];
    EXPECT_EQ(b.sprite, &sprite);
    EXPECT_EQ(b.fill, FillMethod::Horizontal);
    EXPECT_TRUE(b.fillFromEnd);
    EXPECT_FLOAT_EQ(b.fillAmount, 1.f);
    EXPECT_TRUE(b.preserveAspect);
    // The tint is multiplied into the image's white colour, so the tint itself comes out.
    EXPECT_EQ(b.color, (Color{0.5f, 0.5f, 0.5f, 1.f}));
    const DrawCommand& c = list.Commands()[2];
    EXPECT_EQ(c.fill, FillMethod::Radial360);
    // One flag serves both fills: starting from the right for the horizontal bar, running
    // anticlockwise for the radial clock.
    EXPECT_TRUE(c.fillFromEnd);
    EXPECT_FLOAT_EQ(c.fillAmount, 0.25f);
    EXPECT_EQ(list.Commands()[3].kind, DrawKind::Quad);  // the label's box image comes before its text
    const DrawCommand& t = list.Commands()[4];
    EXPECT_EQ(t.kind, DrawKind::Text);
    EXPECT_EQ(t.text, "Level 3");
    EXPECT_FLOAT_EQ(t.fontSize, 80.f);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.align, TextAlign::Left);
    EXPECT_EQ(t.valign, TextVAlign::Top);
    EXPECT_EQ(t.rect, (Rect{0, 0, 400, 100}));
}

TEST(DrawList, SteadyDrawAndRaycastAllocateNothing) {
    Runtime rt;
    SceneObject& canvas = MakeCanvas("Canvas");
    for (int i = 0; i < 40; ++i) {
        // Cells are 100 wide but only 10 apart, so several of them overlap at the point raycast
        // below and the hit list has real work to do.
        SceneObject& cell = MakeBox(canvas, "Cell", {static_cast<float>(i * 10), 0, 100, 100});
        cell.AddComponent<CanvasGroup>().alpha = 0.9f;
        MakeBox(cell, "Icon", {0, 0, 50, 50});
        cell.AddComponent<Text>().text = "a label long enough to live on the heap";
    }
    DrawList list;
    std::vector<RaycastResult> hits;
    auto& raycaster = *canvas.GetComponent<GraphicRaycaster>();
    // The first pass is left uncounted because it may grow the storage of the list and the hits.
    // The counted pass must reuse these same two objects, since fresh ones would have to allocate
    // again.
    SceneRenderer::BuildDrawList(rt, list);
    raycaster.Raycast({50, 50}, hits);

    // The steady draw and raycast paths must make no heap allocation.
    alloc_counter::Start();
    SceneRenderer::BuildDrawList(rt, list);
    raycaster.Raycast({50, 50}, hits);
    EXPECT_EQ(alloc_counter::Stop(), 0u);
    // Each of the 40 cells gives three commands: its box, its text and its icon.
    EXPECT_EQ(list.Size(), 120u);
    EXPECT_FALSE(hits.empty());
}

}  // namespace
}  // namespace engine
