/*
 * Feeds raw pointer states into the runtime one frame at a time and checks what buttons and
 * pointer handlers make of them. A press is hit-tested, passed up from the graphic that was hit to
 * an object that handles it, and remembered until the release, which decides whether there is a
 * click. The button tests share a fixture that counts clicks; the drag tests use a component that
 * logs each event it receives. A press and its release need separate frames, since a frame carries
 * one pointer state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::MakeBox;
using test::MakeCanvas;

constexpr float kDt = 1.f / 60;

// Canvas with an event system, a button at (100,100)-(300,200) with a label child covering it, and an
// empty area elsewhere.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("Canvas");
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        SceneObject& box = MakeBox(*canvas, "Button", {100, 100, 200, 100});
        image = box.GetComponent<Image>();
        button = &box.AddComponent<Button>();
        // This listener is the first on the button, so it counts a click before listeners that a
        // test adds later are run.
        button->onClick.AddListener([this] { ++clicks; });
        SceneObject& label = SceneObject::Create("Label", &box);
        // The label fills the whole button, so a tap meets the text before the button's own image.
        label.Transform().Stretch();
        label.AddComponent<Text>().text = "Play";
        // One frame with the pointer away lets the button settle before a test begins.
        rt.Frame(kDt, false, kOff);
    }
    void Tap(Vec2 at) {
        rt.Frame(kDt, true, at);
        rt.Frame(kDt, false, at);
    }

    static constexpr Vec2 kOn{200, 150};
    static constexpr Vec2 kOff{600, 900};
    Runtime rt;
    SceneObject* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ATouchTheDeviceCancelsClicksNothing) {
    rt.Frame(kDt, true, kOn);
    // The cancel takes effect in the next frame. Without it that frame would be a release over the
    // button, and so a click.
    rt.Input().CancelPress();
    rt.Frame(kDt, false, kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(button->CurrentState(), ButtonState::Pressed);
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TapOnTheButtonOrItsLabelClicksAndTintsWhilePressed) {
    rt.Frame(kDt, true, kOn);  // the label is hit first; the press goes up to the button
    EXPECT_EQ(button->CurrentState(), ButtonState::Pressed);
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    EXPECT_EQ(clicks, 0);
    rt.Frame(kDt, false, kOn);
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the button after the release, so it goes to Highlighted; it takes
    // a frame elsewhere to bring back the normal tint.
    EXPECT_EQ(button->CurrentState(), ButtonState::Highlighted);
    rt.Frame(kDt, false, kOff);
    EXPECT_EQ(image->tint, button->colors.normalColor);
    EXPECT_EQ(image->color, Color::White());  // the game's colour is left alone
    Tap(kOn);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressOrReleaseAwayFromTheButtonDoesNotClick) {
    rt.Frame(kDt, true, kOn);
    rt.Frame(kDt, true, kOff);
    EXPECT_EQ(button->CurrentState(), ButtonState::Normal);  // held, but no longer over it
    rt.Frame(kDt, false, kOff);
    EXPECT_EQ(clicks, 0);

    rt.Frame(kDt, true, kOff);
    rt.Frame(kDt, true, kOn);
    // The release is over the button, but the press began on nothing, and a click needs both on
    // the same handler.
    rt.Frame(kDt, false, kOn);
    EXPECT_EQ(clicks, 0);

    // Leaving and coming back before the release still clicks: the same handler took both.
    rt.Frame(kDt, true, kOn);
    rt.Frame(kDt, true, kOff);
    rt.Frame(kDt, true, kOn);
    rt.Frame(kDt, false, kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableButtonDoesNothingAndShowsTheDisabledTint) {
    button->interactable = false;
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->tint, button->colors.disabledColor);
    // A direct call obeys the same rule as a tap and reports through its result that nothing was
    // clicked.
    EXPECT_FALSE(button->Click());

    button->interactable = true;
    auto& group = canvas->AddComponent<CanvasGroup>();
    // The button itself is interactable again, so the Disabled state below comes from the group on
    // its ancestor alone.
    group.interactable = false;
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), ButtonState::Disabled);

    group.SetEnabled(false);  // a disabled group forbids nothing
    Tap(kOn);
    EXPECT_EQ(clicks, 1);

    // Switching the component off is a separate way to stop clicks: interactable is still true
    // here, yet the count stays at 1.
    button->SetEnabled(false);
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersMayDestroyTheButtonOrClearTheListeners) {
    int later = 0;
    // The listener removes itself and then still reads its captured this, so the event has to keep
    // a running listener alive until it returns.
    button->onClick.AddListener([this] {
        button->onClick.RemoveAllListeners();
        Destroy(&button->Object());
    });
    button->onClick.AddListener([&later] { ++later; });
    // The button is gone after this tap, so the fixture's button and image pointers must not be
    // used below.
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 0);  // removed during the call: not called by it any more
    EXPECT_EQ(rt.Scenes().FindObject("/Canvas/Button"), nullptr);
    Tap(kOn);  // nothing left under the pointer
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OnlyTheCurrentEventSystemSendsEvents) {
    EventSystem& second = SceneObject::Create("Second").AddComponent<EventSystem>();
    // Two event systems are active, but the tap counts once: a second one does not take over while
    // the first is current.
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(EventSystem::Current(), &second);
    // Deactivating the object is enough to hand over; the next tap is sent by the second system.
    EventSystem::Current()->Object().SetActive(false);
    EXPECT_EQ(EventSystem::Current(), &second);
    Tap(kOn);
    EXPECT_EQ(clicks, 2);
}

// Logs each event as its name, the pointer's x and the x movement, so that one comparison checks
// kind, order and values together.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Add("begin", d); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Add("end", d); }

private:
    void Add(const char* what, const PointerEventData& d) {
        // These hold for every event of a press, drags and the release included. They tie the
        // recorder to tests that press at (50, 50) on its own object.
        EXPECT_EQ(d.pointerPress, &Object());
        EXPECT_EQ(d.pressPosition, (Vec2{50, 50}));
        log_.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d.position.x)) + "," +
                       std::to_string(static_cast<int>(d.delta.x)));
    }
    // Owned by the test and written only while an event is being handled.
    std::vector<std::string>& log_;
};

TEST(PointerEvents, DragEventsFollowTheHeldPointerPastTheThreshold) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject::Create("EventSystem").AddComponent<EventSystem>().dragThreshold = 10.f;
    SceneObject& piece = MakeBox(canvas, "Piece", {0, 0, 100, 100});
    piece.AddComponent<Recorder>(log);
    rt.Frame(kDt);

    rt.Frame(kDt, true, {50, 50});
    // 5 from the press point is under the threshold of 10; the next frame, at 20, is over it.
    rt.Frame(kDt, true, {55, 50});   // within the threshold: no drag yet
    rt.Frame(kDt, true, {70, 50});   // begins, and the first drag carries this frame's movement
    rt.Frame(kDt, true, {70, 50});   // no movement, no drag event
    rt.Frame(kDt, true, {300, 50});  // off the piece: the drag goes on
    rt.Frame(kDt, false, {300, 50});
    // The movement is counted from the previous frame: 70 - 55 = 15, not 20 from the press, and
    // then 300 - 70 = 230. The release is told before the end of the drag, and no click follows.
    EXPECT_EQ(log, (std::vector<std::string>{"down 50,0", "begin 70,15", "drag 70,15", "drag 300,230",
                                             "up 300,0", "end 300,0"}));
}

TEST(PointerEvents, AHandlerDestroyedDuringAPressIsNotCalledAgain) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    SceneObject& piece = MakeBox(canvas, "Piece", {0, 0, 100, 100});
    piece.AddComponent<Recorder>(log);
    rt.Frame(kDt);
    rt.Frame(kDt, true, {50, 50});
    // Destroying only marks the piece, so it still exists during the next frame and must already
    // be passed over there.
    Destroy(&piece);
    rt.Frame(kDt, true, {80, 50});  // freed at the end of this frame
    rt.Frame(kDt, true, {90, 50});
    // The release is back at the press point, where a live piece would have been told of it; the
    // log must still hold the press alone.
    rt.Frame(kDt, false, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"down 50,0"}));
}

}  // namespace
}  // namespace engine
