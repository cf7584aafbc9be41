/*
 * Drives keyboard focus and one-switch stepping frame by frame, and checks that a choice reaches
 * the scene as pointer input. A key press moves the focus or chooses; choosing plays pointer steps
 * through the same input state that a finger feeds, so buttons and slots need no separate path.
 * Because those steps take one frame each, the tests must run further frames before they look at
 * clicks or releases. The gesture queue is also tested alone on an InputState, without a Runtime.
 */
#include "engine/ui/Focus.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "UiFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

using test::MakeBox;
using test::MakeCanvas;

constexpr float kDt = 1.f / 60;

// Buttons Top, Right (top row) and Low under a popup canvas that covers Right.
class FocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        focus = &FocusSystem::Build();
        SceneObject& game = MakeCanvas("Game");
        // The buttons are added in the reverse of reading order, so the walk has to come from
        // their positions. Y grows upwards: the row at 1000 is above the one at 100.
        AddButton(game, "Low", {100, 100, 200, 100});
        AddButton(game, "Right", {400, 1000, 200, 100});
        AddButton(game, "Top", {100, 1000, 200, 100});
        popup = &MakeCanvas("Popup", 5);
        // The cover spans x 350 to 650 and y 950 to 1150, which hides all of Right and leaves Top,
        // ending at x 300, free.
        MakeBox(*popup, "Cover", {350, 950, 300, 200});
        popup->SetActive(false);
        rt.Frame(kDt);
    }
    void AddButton(SceneObject& canvas, const std::string& name, Rect r) {
        MakeBox(canvas, name, r).AddComponent<Button>().onClick.AddListener([this, name] { clicks += name; });
    }
    // A Tab shows its effect in the frame that reads it, so callers pass 1. A choice gets three
    // frames: one to read the key, then one each for the press and the release it plays.
    void Press(Key key, int frames = 3) {
        rt.Input().PressKey(key);
        for (int i = 0; i < frames; ++i) rt.Frame(kDt);
    }
    std::string FocusedName() const {
        return focus->Focused() != nullptr ? focus->Focused()->Name() : "none";
    }

    Runtime rt;
    FocusSystem* focus = nullptr;
    SceneObject* popup = nullptr;
    std::string clicks;
};

TEST_F(FocusTest, TabWalksReachableButtonsInReadingOrderAndReturnClicksAsATouchDoes) {
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_FALSE(focus->RingShown());
    // The fourth name checks that the walk wraps from the last button to the first.
    const char* order[] = {"Top", "Right", "Low", "Top"};
    for (const char* name : order) {
        Press(Key::Tab, 1);
        EXPECT_EQ(FocusedName(), name);
    }
    EXPECT_TRUE(focus->RingShown());
    Press(Key::Return);
    EXPECT_EQ(clicks, "Top");

    // A covered button is skipped, and a focus that gets covered is let go.
    Press(Key::Tab, 1);
    ASSERT_EQ(FocusedName(), "Right");
    popup->SetActive(true);
    // The loss of focus is noticed during a frame, not at the moment the popup is shown.
    rt.Frame(kDt);
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_FALSE(focus->RingShown());
    // With the focus let go, the walk starts again from the top instead of going on from Right.
    for (const char* name : {"Top", "Low", "Top"}) {
        Press(Key::Tab, 1);
        EXPECT_EQ(FocusedName(), name) << "Right is under the popup";
    }
    Press(Key::Space);
    EXPECT_EQ(clicks, "TopTop");
}

TEST_F(FocusTest, ARealTouchHidesTheRingButKeepsTheFocus) {
    Press(Key::Tab, 1);
    ASSERT_TRUE(focus->RingShown());
    // The touch lands at (10, 10), away from the buttons, so the ring goes because of the touch
    // itself and not because of a click.
    rt.Frame(kDt, true, {10, 10});
    rt.Frame(kDt, false, {10, 10});
    EXPECT_FALSE(focus->RingShown());
    EXPECT_EQ(FocusedName(), "Top");
    focus->ringAlwaysShown = true;
    rt.Frame(kDt);
    EXPECT_TRUE(focus->RingShown());
}

TEST(PointerGestureTest, AGestureWaitsForTheDeviceToLetGoThenPlaysEveryStep) {
    InputState input;
    const PointerStep tap[] = {{true, {5, 5}}, {false, {5, 5}}};
    input.BeginFrame(true, {50, 50});
    ASSERT_TRUE(input.QueueGesture(tap, std::size(tap)));
    // A refused gesture must leave the queued one as it was; the steps below are those of the
    // first.
    EXPECT_FALSE(input.QueueGesture(tap, std::size(tap))) << "one gesture at a time";
    input.BeginFrame(true, {60, 60});  // the finger is still down: the gesture waits
    EXPECT_FALSE(input.PointerFromGesture());
    EXPECT_EQ(input.Pointer().position, (Vec2{60, 60}));
    // The device's own release is reported in this frame, and the gesture starts only in the next,
    // so the two presses never run together.
    input.BeginFrame(false, {60, 60});
    EXPECT_TRUE(input.Pointer().up);
    input.BeginFrame(false, {60, 60});
    EXPECT_TRUE(input.PointerFromGesture());
    EXPECT_TRUE(input.Pointer().down);
    EXPECT_EQ(input.Pointer().position, (Vec2{5, 5}));
    // Once begun it runs to its end, whatever the device does meanwhile.
    input.BeginFrame(true, {70, 70});
    EXPECT_TRUE(input.Pointer().up);
    EXPECT_FALSE(input.Pointer().cancelled);
    // The gesture stops pending as soon as its last step is played.
    EXPECT_FALSE(input.GesturePending());
    input.BeginFrame(true, {70, 70});
    EXPECT_TRUE(input.Pointer().down) << "the device's press is seen again after the gesture";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FocusCarryTest, APickedPictureIsCarriedToTheFocusedSlotAsADrag) {
    Runtime rt;
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    FocusSystem& focus = FocusSystem::Build();
    SceneObject& board = test::MakeCanvas("Board");
    Focusable& picture = test::MakeBox(board, "Picture", {100, 100, 100, 100}).AddComponent<Focusable>();
    picture.role = FocusRole::Pick;
    Focusable& slot = test::MakeBox(board, "Slot", {400, 600, 100, 100}).AddComponent<Focusable>();
    slot.role = FocusRole::Drop;
    rt.Frame(kDt);

    focus.SetFocus(&picture);
    ASSERT_TRUE(focus.Choose());
    EXPECT_EQ(focus.Picked(), &picture.Object());
    // Choosing a Pick only remembers the object; this frame shows that no pointer step was queued
    // for it.
    rt.Frame(kDt);
    EXPECT_FALSE(rt.Input().Pointer().down) << "a pick presses nothing yet";
    focus.SetFocus(&slot);
    ASSERT_TRUE(focus.Choose());
    rt.Frame(kDt);
    EXPECT_TRUE(rt.Input().Pointer().down);
    // The drag starts at the picture's centre, 100 + 100 / 2 = 150 on both axes, although the
    // focus is already on the slot.
    EXPECT_EQ(rt.Input().Pointer().position, (Vec2{150, 150}));
    bool released = false;
    // The bound makes a carry that never lets go fail at the assertion below instead of looping
    // forever.
    for (int i = 0; i < 6 && !released; ++i) {
        rt.Frame(kDt);
        released = rt.Input().Pointer().up;
    }
    ASSERT_TRUE(released);
    EXPECT_FALSE(rt.Input().Pointer().cancelled);
    EXPECT_EQ(rt.Input().Pointer().position, (Vec2{450, 650})) << "released on the slot";
    EXPECT_EQ(focus.Picked(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(OneSwitchTest, TheFocusStepsByItselfAndSpaceChooses) {
    Runtime rt;
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    FocusSystem& focus = FocusSystem::Build();
    focus.oneSwitch = true;
    SceneObject& board = test::MakeCanvas("Board");
    int clicks = 0;
    test::MakeBox(board, "A", {100, 600, 100, 100}).AddComponent<Button>();
    test::MakeBox(board, "B", {400, 600, 100, 100}).AddComponent<Button>().onClick.AddListener([&clicks] {
        ++clicks;
    });
    rt.Frame(kDt);
    const auto stepFor = [&rt](float seconds) {
        for (float t = 0.f; t < seconds; t += kDt) rt.Frame(kDt);
    };
    EXPECT_EQ(focus.Focused(), nullptr);
    // The extra frame gives the first step room to fall due despite rounding in the summed frame
    // times.
    stepFor(FocusSystem::kSwitchStepSeconds + kDt);
    ASSERT_NE(focus.Focused(), nullptr);
    EXPECT_EQ(focus.Focused()->Name(), "A");
    EXPECT_TRUE(focus.RingShown());
    stepFor(FocusSystem::kSwitchStepSeconds);
    ASSERT_NE(focus.Focused(), nullptr);
    EXPECT_EQ(focus.Focused()->Name(), "B");
    rt.Input().PressKey(Key::Space);
    // Three frames are far shorter than a step, so the focus is still on B when the press is
    // played.
    stepFor(3 * kDt);
    EXPECT_EQ(clicks, 1);
}

TEST(OneSwitchTest, TheStepsKeepTheirPaceAtAFrameRateThatDoesNotDivideThem) {
    Runtime rt;
    // The steps move the focus even with no EventSystem in the scene.
    FocusSystem& focus = FocusSystem::Build();
    focus.oneSwitch = true;
    SceneObject& board = test::MakeCanvas("Board");
    test::MakeBox(board, "A", {100, 600, 100, 100}).AddComponent<Button>();
    test::MakeBox(board, "B", {400, 600, 100, 100}).AddComponent<Button>();
    // Frames of a quarter second: a step falls due part way through one, and that part counts on.
    constexpr float kSlowFrame = 0.25f;
    int steps = 0;
    const SceneObject* last = nullptr;
    for (int frame = 0; frame < 49; ++frame) {
        rt.Frame(kSlowFrame);
        // With two buttons every step changes the focus, so counting changes counts steps; the
        // first one is the change from null.
        if (focus.Focused() != last) ++steps;
        last = focus.Focused();
    }
    // 12.25 / 1.2 gives ten whole steps. If the part left over were dropped, each step would take
    // five frames, 1.25 s, and only nine would fit.
    EXPECT_EQ(steps, 10) << "a step every 1.2 s in twelve and a quarter seconds";
    // A stall of several steps' length is one step, not a burst of them.
    rt.Frame(10.f);
    rt.Frame(kSlowFrame);
    // Ten seconds hold eight steps, an even number that would bring the focus back to the same
    // button; a single step lands on the other one.
    EXPECT_EQ(focus.Focused(), last != nullptr && last->Name() == "A" ? board.Find("B") : board.Find("A"));
}

}  // namespace
}  // namespace engine
