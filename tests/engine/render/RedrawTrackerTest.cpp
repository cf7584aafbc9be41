/*
 * Feeds draw lists to a RedrawTracker the way a render loop would and checks how much of the
 * canvas each plan asks to redraw, and when. Plan gets the current list and a time in seconds;
 * after a plan that was drawn, Shown is called with the same time, and later lists are compared
 * with that state. Time is passed in, so the rate tests run without waiting. The last tests check
 * the boxes themselves, both in canvas units and rounded to pixels.
 */
#include "engine/render/RedrawTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/DrawBounds.h"
#include "engine/render/EndlessMotion.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A scene of a few commands of every kind, whose looks a case changes in place, as a scene does between
// frames (a text's characters in its own buffer, a mesh's vertices in its own storage).
struct Frame {
    // The list's commands point at this sprite and at the mesh below, so a Frame has to stay in
    // place for as long as its list is used.
    Sprite picture{"dog", "/dog.svg"};
    Sprite other{"cat", "/cat.svg"};
    std::string caption = "Level 1";
    Mesh mesh;
    DrawList list;

    Frame() {
        mesh.AddVertex({400.f, 400.f, 0.f}, Color::White(), {});
        mesh.AddVertex({440.f, 400.f, 0.f}, Color::White(), {});
        mesh.AddVertex({420.f, 440.f, 0.f}, Color::White(), {});
        mesh.AddTriangle(0, 1, 2);
    }
    // The list as the scene looks now.
    const DrawList& Build() {
        // Built from nothing each time, in a fixed order the cases rely on: 0 background, 1 sprite
        // cell, 2 text, 3 line, 4 mesh.
        list.Clear();
        DrawCommand& back = list.Add();
        back.rect = {0.f, 0.f, 720.f, 1280.f};
        back.color = Color{0.8f, 0.9f, 1.f, 1.f};
        DrawCommand& cell = list.Add();
        cell.rect = {100.f, 100.f, 100.f, 100.f};
        cell.sprite = &picture;
        cell.color = Color::White();
        DrawCommand& text = list.Add();
        text.kind = DrawKind::Text;
        text.rect = {200.f, 1100.f, 320.f, 80.f};
        text.text = caption;
        text.color = Color::Black();
        DrawCommand& line = list.Add();
        line.kind = DrawKind::Line;
        line.from = lineFrom;
        line.to = {500.f, 700.f};
        line.widthFrom = line.widthTo = 12.f;
        line.color = line.colorTo = Color::Black();
        DrawCommand& baked = list.Add();
        baked.kind = DrawKind::Mesh;
        baked.mesh = &mesh;
        baked.color = Color::White();
        // Runs last, so it can override any command above or add one that becomes the last in the
        // list.
        if (tweak) tweak(list);
        return list;
    }
    Vec2 lineFrom{300.f, 700.f};
    // Empty by default, which leaves the list as built. It is run again on every Build, so a
    // change made through it lasts until it is replaced or cleared.
    std::function<void(DrawList&)> tweak;
};

// Edges may touch: a box holds itself. The corner x0, y0 is the lower one on both axes.
bool Holds(const CanvasBox& outer, const CanvasBox& inner) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

TEST(RedrawTracker, TheFirstListAndOneAfterInvalidateAreDrawnWhole) {
    Frame frame;
    RedrawTracker tracker;
    RedrawPlan plan = tracker.Plan(frame.Build(), 0.0, 1.f);
    EXPECT_TRUE(plan.draw);
    EXPECT_TRUE(plan.whole);
    tracker.Shown(0.0);
    // Same looks, so nothing to draw; as nothing is drawn, Shown is not called either.
    EXPECT_FALSE(tracker.Plan(frame.Build(), 0.1, 1.f).draw);
    tracker.Invalidate();
    plan = tracker.Plan(frame.Build(), 0.2, 1.f);
    EXPECT_TRUE(plan.draw && plan.whole);
}

struct ChangeCase {
    const char* what;
    // Must match the position in Frame's list, since the bounds before and after are read from
    // this command.
    size_t index;  // the command changed
    std::function<void(Frame&)> change;
};

// Any change of how one command looks is drawn at once over a region holding its old and new bounds, and no
// more than a small part of the canvas.
TEST(RedrawTracker, AChangeOfAnyLookIsDrawnOverTheCommandsOldAndNewBounds) {
    // Some cases install a tweak that edits the finished list; others edit the data Build reads.
    // In the text case, index 6 of "Level 1" is the digit, so the string keeps its length and its
    // buffer. The mesh case likewise keeps the same Mesh object. Comparing pointers or sizes alone
    // would miss both.
    const ChangeCase cases[] = {
        {"tint", 1, [](Frame& f) { f.tweak = [](DrawList& l) { l.At(1).color.a = 0.5f; }; }},
        {"moved rect", 1, [](Frame& f) { f.tweak = [](DrawList& l) { l.At(1).rect.x += 40.f; }; }},
        {"other sprite", 1, [](Frame& f) { f.tweak = [&f](DrawList& l) { l.At(1).sprite = &f.other; }; }},
        {"fill amount", 1,
         [](Frame& f) {
             f.tweak = [](DrawList& l) {
                 l.At(1).fill = FillMethod::Radial360;
                 l.At(1).fillAmount = 0.3f;
             };
         }},
        {"turned", 1,
         [](Frame& f) {
             f.tweak = [](DrawList& l) { l.At(1).transform = Affine2{0.f, 1.f, -1.f, 0.f, 300.f, 0.f}; };
         }},
        {"text changed in its own buffer", 2, [](Frame& f) { f.caption[6] = '2'; }},
        {"line end", 3,
         [](Frame& f) {
             f.lineFrom = {250.f, 650.f};
         }},
        {"mesh vertex moved in place", 4,
         [](Frame& f) {
             std::vector<Vec3> moved;
             f.mesh.GetVertices(moved);
             moved[2].y += 30.f;
             f.mesh.SetVertices(moved);
         }},
    };
    for (const ChangeCase& c : cases) {
        Frame frame;
        RedrawTracker tracker;
        const CanvasBox before = DrawBounds(frame.Build().Commands()[c.index]);
        // Passes the list already built for the bounds above, so both describe the same frame.
        tracker.Plan(frame.list, 0.0, 1.f);
        tracker.Shown(0.0);
        c.change(frame);
        // Only a hundredth of a second after the last drawing: an ordinary change is not held back
        // by the lower rate for endless motion.
        const RedrawPlan plan = tracker.Plan(frame.Build(), 0.01, 1.f);
        const CanvasBox after = DrawBounds(frame.list.Commands()[c.index]);
        EXPECT_TRUE(plan.draw) << c.what;
        EXPECT_FALSE(plan.whole) << c.what;
        EXPECT_FALSE(plan.endlessOnly) << c.what;
        EXPECT_TRUE(Holds(plan.region, before) && Holds(plan.region, after)) << c.what;
        // A quarter of a 720 by 1280 canvas is 230,400 square units. The moved cell needs far
        // less: 100 to 200 joined with 140 to 240 is 140 wide and 100 high, or 14,000.
        EXPECT_LT(plan.region.Area(), 0.25f * kCanvasWidth * kCanvasHeight) << c.what;
    }
}

TEST(RedrawTracker, ACommandAddedOrRemovedIsDrawnOverItsBoundsAlone) {
    Frame frame;
    RedrawTracker tracker;
    tracker.Plan(frame.Build(), 0.0, 1.f);
    tracker.Shown(0.0);
    frame.tweak = [](DrawList& l) {
        DrawCommand& dot = l.Add();
        dot.rect = {600.f, 50.f, 20.f, 20.f};
        dot.color = Color::Black();
    };
    RedrawPlan plan = tracker.Plan(frame.Build(), 0.1, 1.f);
    ASSERT_TRUE(plan.draw && !plan.whole);
    EXPECT_TRUE(Holds(plan.region, DrawBounds(frame.list.Commands().back())));
    // The dot covers 20 by 20 units; 30 by 30 leaves room for a margin of up to 5 on each side.
    EXPECT_LT(plan.region.Area(), 30.f * 30.f);
    // Without this call the next plan would not be compared with a list that has the dot, and its
    // removal could not be seen as a change.
    tracker.Shown(0.1);
    frame.tweak = nullptr;
    plan = tracker.Plan(frame.Build(), 0.2, 1.f);
    ASSERT_TRUE(plan.draw && !plan.whole);
    EXPECT_LT(plan.region.Area(), 30.f * 30.f);
}

TEST(RedrawTracker, AChangeOverMostOfTheCanvasIsDrawnWhole) {
    Frame frame;
    RedrawTracker tracker;
    tracker.Plan(frame.Build(), 0.0, 1.f);
    tracker.Shown(0.0);
    // The background spans the whole canvas, so its region would save nothing and the plan asks
    // for a whole redraw.
    frame.tweak = [](DrawList& l) { l.At(0).color.r = 0.5f; };
    const RedrawPlan plan = tracker.Plan(frame.Build(), 0.1, 1.f);
    EXPECT_TRUE(plan.draw && plan.whole);
}

// A component that says it animates its object without end.
class Pulse : public Component, public EndlessMotion {
public:
    bool MovesEndlessly() const override { return moving; }
    // Public so that the test can stop the motion halfway without removing the component.
    bool moving = true;
};

TEST(RedrawTracker, WhatOnlyEndlessAnimationsChangeIsDrawnAtTheirLowerRate) {
    Runtime runtime;
    SceneObject& halo = SceneObject::Create("Halo");
    Pulse& pulse = halo.AddComponent<Pulse>();
    SceneObject& ring = SceneObject::Create("Ring", &halo);  // moved by the pulse as its child
    Frame frame;
    float scale = 1.f;
    frame.tweak = [&](DrawList& l) {
        DrawCommand& c = l.Add();
        // The source is the ring, which has no Pulse of its own: the tracker has to look at its
        // parents to find the endless motion.
        c.source = &ring;
        c.rect = {300.f, 300.f, 100.f * scale, 100.f * scale};
        c.color = Color::White();
    };
    RedrawTracker tracker;
    tracker.Plan(frame.Build(), 0.0, 1.f);
    tracker.Shown(0.0);
    // 60 frames a second of a growing ring: drawn every other frame at most.
    int drawn = 0;
    for (int i = 1; i <= 60; ++i) {
        // Grows on every frame, drawn or not, so each plan has a change waiting.
        scale += 0.01f;
        const double now = i / 60.0;
        const RedrawPlan plan = tracker.Plan(frame.Build(), now, 1.f);
        EXPECT_TRUE(plan.endlessOnly);
        // A skipped frame does not report Shown, so its change stays pending and the wait is
        // measured from the last frame really drawn.
        if (!plan.draw) continue;
        ++drawn;
        tracker.Shown(now);
    }
    // Every other frame of 60 is 30, the upper limit; the lower limit leaves some slack for
    // rounding in the times.
    EXPECT_GE(drawn, 25);
    EXPECT_LE(drawn, 30);
    // A host at rest shows them less often still.
    tracker.SetEndlessInterval(0.25);
    drawn = 0;
    for (int i = 61; i <= 120; ++i) {
        scale += 0.01f;
        const double now = i / 60.0;
        const RedrawPlan plan = tracker.Plan(frame.Build(), now, 1.f);
        if (!plan.draw) continue;
        ++drawn;
        tracker.Shown(now);
    }
    EXPECT_GE(drawn, 3);
    EXPECT_LE(drawn, 4);
    // Anything else changing at the same time is drawn at once, the ring's change with it.
    scale += 0.01f;
    frame.caption = "Level 9";
    // One millisecond after the loop's last frame at 2.0, far inside the interval of 0.25, so only
    // the caption can be the reason to draw.
    RedrawPlan plan = tracker.Plan(frame.Build(), 2.0 + 0.001, 1.f);
    EXPECT_TRUE(plan.draw);
    EXPECT_FALSE(plan.endlessOnly);
    tracker.Shown(2.001);
    // A pulse that stopped saying so is drawn at once too.
    pulse.moving = false;
    scale += 0.01f;
    plan = tracker.Plan(frame.Build(), 2.002, 1.f);
    EXPECT_TRUE(plan.draw);
    EXPECT_FALSE(plan.endlessOnly);
}

TEST(DrawBounds, HoldAWrappedOrSpillingTextAndALinesCaps) {
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.rect = {100.f, 100.f, 100.f, 40.f};
    text.fontSize = 30.f;
    // Four lines at most at this width, the longest word wider than the rect.
    text.text = "a b c Unbelievably";
    // The centre of the rect is (150, 120). The 12 letters of the longest word, at up to one font
    // size each, are 360 wide, so the box must span -30 to 330. Four lines of 30 are 120 high, so
    // it must span 60 to 180.
    const CanvasBox box = DrawBounds(text);
    EXPECT_LE(box.x0, 150.f - 0.5f * 12 * 30.f);
    EXPECT_GE(box.x1, 150.f + 0.5f * 12 * 30.f);
    EXPECT_LE(box.y0, 120.f - 2.f * 30.f);
    EXPECT_GE(box.y1, 120.f + 2.f * 30.f);

    DrawCommand line;
    line.kind = DrawKind::Line;
    line.from = {10.f, 10.f};
    line.to = {10.f, 100.f};
    line.widthFrom = 20.f;
    line.widthTo = 4.f;
    // The wider end sets the margin for both: half of 20 is 10, giving x from 0 to 20 and y from
    // 10 - 10 to 100 + 10. The narrow end alone would reach only 102.
    EXPECT_EQ(DrawBounds(line), (CanvasBox{0.f, 0.f, 20.f, 110.f}));
}

TEST(DrawBounds, PixelBoxesRoundOutAndStayOnTheCanvas) {
    const Letterbox box = Letterbox::Fit(360, 640);  // half a pixel per unit
    // Units 1 to 3 are pixels 0.5 to 1.5, which round outwards to 0 and 2, so a partly covered
    // pixel is included.
    EXPECT_EQ(ToPixelBox(CanvasBox{1.f, 1.f, 3.f, 3.f}, box).w, 2);
    // Across, 0.45 to 1.55 becomes 0 to 2. Upwards, 639.5 to 650 is cut at the canvas edge to 639
    // to 640, one row. That row is y 0 because pixel rows count from the edge where canvas y is
    // largest.
    const PixelBox p = ToPixelBox(CanvasBox{0.9f, 1279.f, 3.1f, 1300.f}, box);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.w, 2);
    EXPECT_EQ(p.h, 1);
    // A default box is empty and must stay so: rounding outwards may not turn it into a pixel.
    EXPECT_EQ(ToPixelBox(CanvasBox{}, box).w, 0);
}

}  // namespace
}  // namespace engine
