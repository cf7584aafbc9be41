/*
 * Drives a state machine whose states play clips, and checks its transitions, parameters, clip
 * events, layers and reaction to being disabled. One controller describes the states and can be
 * shared; each animator keeps its own parameters and current state. Every frame advances the clip,
 * fires the events it passes, tests the transitions and writes the pose. A receiver component on
 * the same object counts the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::RunFrames;

// Counts the animation events it receives; `onHit` lets a test act inside one.
class Receiver : public Component {
public:
    Receiver() {
        // Clip events carry only a name; a handler registered under that same name on the animated
        // object is what receives them.
        RegisterMessage("OnHit", [this] {
            ++hits;
            if (onHit) onHit();
        });
        RegisterMessage("OnEndFinish", [this] { ++ends; });
    }
    int hits = 0;
    int ends = 0;
    std::function<void()> onHit;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Builds the shared controller: Idle loops over 0.5 s, Win plays once over 1 s, and Lose has
    // no clip. The first state added is the one an animator starts in.
    AnimatorTest() : object(SceneObject::Create("Screen")) {
        receiver = &object.AddComponent<Receiver>();
        idle.Key("", AnimProperty::ScaleX, 0.f, 1.f).Key("", AnimProperty::ScaleX, 0.5f, 2.f);
        win.Key("", AnimProperty::AnchoredPositionX, 0.f, 0.f)
            .Key("", AnimProperty::AnchoredPositionX, 1.f, 100.f);
        intro.Key("", AnimProperty::AnchoredPositionY, 0.f, -50.f)
            .Key("", AnimProperty::AnchoredPositionY, 0.5f, 0.f);
        controller.AddInteger("level").AddBool("shown");
        controller.AddState("Idle", &idle).AddState("Win", &win).AddState("Lose", nullptr);
        // The only transition here. Tests that want Win without touching the parameter call Play
        // instead.
        controller.AddTransition("Idle", "Win").When("level", ConditionMode::Equals, 2);
    }
    // Several animators may point at the same controller. It is held by address, so a test can
    // still add events to the fixture's clips beforehand.
    Animator& MakeAnimator(SceneObject& on) {
        Animator& animator = on.AddComponent<Animator>();
        animator.SetController(&controller);
        return animator;
    }
    void Frames(int count, float delta) { RunFrames(rt, count, delta); }

    Runtime rt;
    SceneObject& object;
    Receiver* receiver = nullptr;
    AnimationClip idle{"Idle", 0.5f, true};
    AnimationClip win{"Win", 1.f};
    AnimationClip intro{"Intro", 0.5f};
    AnimatorController controller;
};

TEST_F(AnimatorTest, IntegerConditionMovesToTheNextState) {
    Animator& animator = MakeAnimator(object);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.SetInteger("level", 1);
    Frames(3, 0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.SetInteger("level", 2);
    EXPECT_EQ(animator.GetInteger("level"), 2);
    // The condition is tested during a frame, not when the parameter is set. This frame's 0.1 s is
    // not credited to the new state, which starts at 0; the next 0.25 s of the 1 s clip then gives
    // 25.
    rt.Frame(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Win");
    EXPECT_FLOAT_EQ(object.Transform().anchoredPosition.x, 0.f);  // the new state's first pose, same frame
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(object.Transform().anchoredPosition.x, 25.f);
}

// One row per outcome: each mode is tried with a value that satisfies it and with one that does
// not.
struct ConditionCase {
    ConditionMode mode;
    int threshold;
    int value;
    bool moves;
};

TEST_F(AnimatorTest, ConditionModesFromAnyState) {
    const ConditionCase cases[] = {
        {ConditionMode::Equals, 3, 3, true},    {ConditionMode::Equals, 3, 4, false},
        {ConditionMode::NotEquals, 3, 4, true}, {ConditionMode::NotEquals, 3, 3, false},
        {ConditionMode::Greater, 3, 4, true},   {ConditionMode::Greater, 3, 3, false},
        {ConditionMode::Less, 3, 2, true},      {ConditionMode::Less, 3, 3, false},
    };
    for (const ConditionCase& c : cases) {
        AnimatorController any;
        any.AddInteger("n", 0).AddBool("go", true);
        any.AddState("A", &idle).AddState("B", &win);
        // Both conditions must hold. The bool is true by default, so the integer comparison alone
        // decides each case.
        any.AddAnyStateTransition("B").When("n", c.mode, c.threshold).WhenBool("go", true);
        SceneObject& obj = SceneObject::Create("Any");
        Animator& animator = obj.AddComponent<Animator>();
        animator.SetController(&any);
        animator.SetInteger("n", c.value);
        rt.Frame(0.1f);
        EXPECT_EQ(animator.GetCurrentStateName(), c.moves ? "B" : "A")
            << static_cast<int>(c.mode) << " " << c.threshold << " vs " << c.value;
        // An any-state transition that keeps holding does not restart its destination.
        rt.Frame(0.1f);
        if (c.moves) {
            // Win was entered at 0 in the previous frame, so 0.1 s of its 1 s length has now
            // passed.
            EXPECT_NEAR(animator.GetNormalizedTime(), 0.1f, 1e-6);  // 0 if restarted
        }
        Destroy(&obj);
    }
}

TEST_F(AnimatorTest, BoolConditionAndExitTime) {
    AnimatorController flow;
    flow.AddBool("shown");
    flow.AddState("Intro", &intro).AddState("Idle", &idle).AddState("Hidden", nullptr);
    // No parameter is involved: this transition waits until the Intro clip has played through.
    flow.AddTransition("Intro", "Idle").AfterExitTime();
    flow.AddTransition("Idle", "Hidden").WhenBool("shown", false);
    // A state without a clip can still be left through a condition, which closes the loop back to
    // Intro.
    flow.AddTransition("Hidden", "Intro").WhenBool("shown", true);
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(&flow);
    animator.SetBool("shown", true);
    Frames(29, 1.f / 60);
    EXPECT_EQ(animator.GetCurrentStateName(), "Intro");
    rt.Frame(1.f / 60);  // 30 frames = 0.5 s: the clip's end
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator.GetBool("shown"));
    animator.SetBool("shown", false);
    rt.Frame(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Hidden");
    animator.SetBool("shown", true);
    rt.Frame(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Intro");
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeAppliesThePoseAtOnce) {
    win.Event(0.25f, "OnHit");
    win.Event(0.5f, "OnHit");
    Animator& animator = MakeAnimator(object);
    // Starts at half of a 1 s clip, so x is 50 before any frame runs, and a further 0.25 s brings
    // it to 75.
    ASSERT_TRUE(animator.Play("Win", 0, 0.5f));
    EXPECT_EQ(animator.GetCurrentStateName(), "Win");
    EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(object.Transform().anchoredPosition.x, 50.f);
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(object.Transform().anchoredPosition.x, 75.f);
    // The event at the start time fires; the one before it does not.
    EXPECT_EQ(receiver->hits, 1);
    Log::SetConsole(false);
    EXPECT_FALSE(animator.Play("Nope"));
    // The controller has a single layer, so index 3 does not exist. Both failed calls return false
    // and leave the current state as it was.
    EXPECT_FALSE(animator.Play("Win", 3));
    Log::SetConsole(true);
    EXPECT_EQ(animator.GetCurrentStateName(), "Win");
}

TEST_F(AnimatorTest, EventsFireOncePerPassAlsoAcrossTheLoopWrap) {
    idle.Event(0.f, "OnHit").Event(0.25f, "OnHit");
    Animator& animator = MakeAnimator(object);
    Frames(10, 0.1f);  // 1.0 s of a 0.5 s loop: starts at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(receiver->hits, 5);
    // From 1.0 s to 2.0 s the events at 1.25, 1.5, 1.75 and 2.0 fire. The one at 1.0 was already
    // counted by the previous frame, so the total goes from 5 to 9.
    rt.Frame(1.f);  // one long frame spans two whole passes
    EXPECT_EQ(receiver->hits, 9);
    // Normalized time of a looping state counts passes instead of wrapping: 2 s over a 0.5 s clip
    // is 4.
    EXPECT_NEAR(animator.GetNormalizedTime(), 4.f, 1e-5);
}

TEST_F(AnimatorTest, EndEventOfAOneShotClipFiresOnce) {
    // Sits exactly on the clip's end, so it must fire in the frame that reaches 1 s, the 60th, and
    // not again while the last pose is held.
    win.Event(1.f, "OnEndFinish");
    Animator& animator = MakeAnimator(object);
    animator.Play("Win");
    Frames(59, 1.f / 60);
    EXPECT_EQ(receiver->ends, 0);
    rt.Frame(1.f / 60);
    EXPECT_EQ(receiver->ends, 1);
    Frames(30, 1.f / 60);  // held at the end
    EXPECT_EQ(receiver->ends, 1);
    EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 1.f);
}

TEST_F(AnimatorTest, EventHandlerThatRestartsTheStateEndsTheOldPass) {
    win.Event(0.2f, "OnHit").Event(0.4f, "OnHit");
    Animator& animator = MakeAnimator(object);
    animator.Play("Win");
    receiver->onHit = [&] {
        // Only the first hit restarts the clip; without the guard every later hit would rewind it
        // again.
        if (receiver->hits == 1) animator.Play("Win");
    };
    rt.Frame(0.5f);  // crosses both events, but the first restarts the clip
    EXPECT_EQ(receiver->hits, 1);
    // The restart wins over the rest of the frame: the event at 0.4 is dropped and the clip stands
    // at 0. The next 0.3 s passes only the event at 0.2, giving the second hit.
    EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 0.f);
    rt.Frame(0.3f);
    EXPECT_EQ(receiver->hits, 2);
}

// Setting the parameter on one animator must not move the other, whose value stays at the default
// of 0.
TEST_F(AnimatorTest, SharedControllerKeepsParametersPerAnimator) {
    SceneObject& second = SceneObject::Create("Second");
    Animator& a = MakeAnimator(object);
    Animator& b = MakeAnimator(second);
    a.SetInteger("level", 2);
    rt.Frame(0.1f);
    EXPECT_EQ(a.GetCurrentStateName(), "Win");
    EXPECT_EQ(b.GetCurrentStateName(), "Idle");
    EXPECT_EQ(b.GetInteger("level"), 0);
}

// By default, switching the object off drops both the current state and the parameters, so it
// comes back in Idle with level 0. With keepStateOnDisable set, both survive.
TEST_F(AnimatorTest, DisablingForgetsStateUnlessKept) {
    Animator& animator = MakeAnimator(object);
    animator.SetInteger("level", 2);
    rt.Frame(0.1f);
    ASSERT_EQ(animator.GetCurrentStateName(), "Win");
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator.GetInteger("level"), 0);

    // Play while inactive takes effect on activation.
    object.SetActive(false);
    animator.Play("Lose");
    object.SetActive(true);
    EXPECT_EQ(animator.GetCurrentStateName(), "Lose");

    animator.keepStateOnDisable = true;
    animator.SetInteger("level", 5);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(animator.GetCurrentStateName(), "Lose");
    EXPECT_EQ(animator.GetInteger("level"), 5);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    SceneObject& pauseMenu = SceneObject::Create("Pause");
    Animator& paused = MakeAnimator(object);
    Animator& realTime = MakeAnimator(pauseMenu);
    // Only this animator ignores the time scale. Both are in Win, but just this one reaches 0.5
    // and moves its object to 50.
    realTime.useUnscaledTime = true;
    paused.Play("Win");
    realTime.Play("Win");
    Time::SetTimeScale(0.f);
    rt.Frame(0.5f);
    Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(paused.GetNormalizedTime(), 0.f);
    EXPECT_FLOAT_EQ(realTime.GetNormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(pauseMenu.Transform().anchoredPosition.x, 50.f);
}

TEST_F(AnimatorTest, MisuseIsLoggedAndIgnored) {
    Log::SetConsole(false);
    ScopedLogCapture log;
    Animator& animator = MakeAnimator(object);
    animator.SetInteger("missing", 1);
    // A write of the wrong type is refused, not converted, so the integer still reads 0. Reading
    // an unknown bool gives false.
    animator.SetBool("level", true);  // an integer parameter
    EXPECT_EQ(animator.GetInteger("level"), 0);
    EXPECT_FALSE(animator.GetBool("missing"));
    EXPECT_TRUE(log.Contains("unknown parameter 'missing'"));
    EXPECT_TRUE(log.Contains("'level' of another type"));

    AnimatorController broken;
    broken.name = "Broken";
    broken.AddState("A", &idle);
    // Breaks two rules at once: the destination state does not exist and neither does the
    // parameter it tests.
    broken.AddTransition("A", "Nowhere").When("ghost", ConditionMode::Equals, 1);
    // Without a condition or exit time, a transition from any state would always be ready to fire.
    broken.AddAnyStateTransition("A");
    EXPECT_FALSE(broken.Check());
    EXPECT_TRUE(log.Contains("unknown destination state")) << log.Text();
    EXPECT_TRUE(log.Contains("unknown parameter 'ghost'"));
    EXPECT_TRUE(log.Contains("would fire every frame"));
    Log::SetConsole(true);
    EXPECT_TRUE(controller.Check());
}

TEST_F(AnimatorTest, LaterLayersDriveOverEarlierOnes) {
    AnimationClip pulse("Pulse", 1.f, true);
    pulse.Key("", AnimProperty::ScaleX, 0.f, 5.f);
    // Returns the index of the new layer, here 1, which AddState needs in order to place the state
    // there.
    const int top = controller.AddLayer("Top");
    controller.AddState("Pulse", &pulse, 1.f, top);
    Animator& animator = MakeAnimator(object);
    EXPECT_EQ(animator.LayerCount(), 2u);
    rt.Frame(0.1f);
    // Idle on the base layer drives the same property between 1 and 2, so reading 5 proves that
    // the later layer wrote last. The pulse has a single key, so its value holds throughout.
    EXPECT_FLOAT_EQ(object.Transform().localScale.x, 5.f);
    EXPECT_EQ(animator.GetCurrentStateName(1), "Pulse");
}

}  // namespace
}  // namespace engine
