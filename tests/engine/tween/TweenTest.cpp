/*
 * Tests single tweens from creation to their end, advancing a real runtime in fixed frames. A
 * tween registers with the runtime's manager as soon as it is created, and the returned handle
 * sets its ease, delay, clock and callback or ends it early. In a frame the manager first sets all
 * values and then runs the callbacks of finished tweens, and several tests rest on that order. The
 * others cover exact end values, stopping by object or handle, destroyed objects and callbacks
 * that throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::RunFrames;

// Durations below are mostly multiples of this step, so the frame in which a tween ends can be
// counted by hand.
constexpr float kFrame = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count, float dt = kFrame) { RunFrames(rt, count, dt); }
    float X(const SceneObject& o) const { return o.Transform().anchoredPosition.x; }

    Runtime rt;
    std::vector<std::string> events;
};

TEST_F(TweenTest, EveryKindEndsExactlyOnItsTarget) {
    auto& mover = SceneObject::Create("Mover");
    // Starting away from the origin makes the world move cover a real distance from a start it has
    // to read.
    mover.Transform().anchoredPosition = {3.f, 4.f};
    auto& local = SceneObject::Create("Local");
    auto& scaled = SceneObject::Create("Scaled");
    auto& uniform = SceneObject::Create("Uniform");
    auto& faded = SceneObject::Create("Faded");
    auto& fadedImage = faded.AddComponent<Image>();
    auto& tinted = SceneObject::Create("Tinted");
    auto& tintedImage = tinted.AddComponent<Image>();
    auto& group = SceneObject::Create("Group").AddComponent<CanvasGroup>();
    float value = 0.f;

    // Overshooting and bouncing curves must still land on the exact end value.
    Tween::Move(mover, Vec3{123.4f, -56.7f, 3.f}, 0.3f).SetEase(Ease::OutBack);
    Tween::LocalMove(local, Vec2{10.1f, 20.2f}, 0.3f).SetEase(Ease::OutBounce);
    Tween::Scale(scaled, Vec3{1.3f, 0.7f, 1.1f}, 0.3f).SetEase(Ease::InOutCubic);
    Tween::Scale(uniform, 1.2f, 0.3f);
    Tween::Fade(fadedImage, 0.35f, 0.3f).SetEase(Ease::InOutSine);
    Tween::Color(tintedImage, Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.3f);
    Tween::Fade(group, 0.f, 0.3f);
    Tween::Float(1.f, 7.3f, 0.3f, [&](float v) { value = v; }).SetEase(Ease::InQuad);
    // Tweens count as active from creation, before any frame has run.
    EXPECT_EQ(rt.Tweens().ActiveCount(), 8u);

    // 0.2 s of 0.3 s: all are still under way.
    Frames(2);
    EXPECT_EQ(rt.Tweens().ActiveCount(), 8u);
    EXPECT_NE(value, 7.3f);
    // The third frame both sets the end values and frees the tweens; no extra frame is needed.
    Frames(1);
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);

    // World placement goes through the transform's own arithmetic, so allow it float rounding.
    EXPECT_FLOAT_EQ(mover.Transform().Position().x, 123.4f);
    EXPECT_FLOAT_EQ(mover.Transform().Position().y, -56.7f);
    EXPECT_FLOAT_EQ(mover.Transform().Position().z, 3.f);
    // Exact comparison is meant here: at the end the target itself must be stored, since a value
    // computed from start and difference could be off by rounding.
    EXPECT_EQ(local.Transform().anchoredPosition, (Vec2{10.1f, 20.2f}));
    EXPECT_EQ(scaled.Transform().localScale, (Vec3{1.3f, 0.7f, 1.1f}));
    EXPECT_EQ(uniform.Transform().localScale, (Vec3{1.2f, 1.2f, 1.2f}));
    // A fade changes the alpha only; the other channels keep the image's initial white.
    EXPECT_EQ(fadedImage.color, (Color{1.f, 1.f, 1.f, 0.35f}));
    EXPECT_EQ(tintedImage.color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(value, 7.3f);
}

TEST_F(TweenTest, MidpointFollowsTheEaseWithOutQuadByDefault) {
    auto& linear = SceneObject::Create("Linear");
    auto& byDefault = SceneObject::Create("Default");
    auto& inCubic = SceneObject::Create("InCubic");
    Tween::LocalMove(linear, Vec2{100.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Tween::LocalMove(byDefault, Vec2{100.f, 0.f}, 1.f);
    Tween::LocalMove(inCubic, Vec2{100.f, 0.f}, 1.f).SetEase(Ease::InCubic);
    // Half of the 1 s duration in two frames. OutQuad gives 1 - 0.5^2 = 0.75 and InCubic 0.5^3 =
    // 0.125 of the way to 100.
    Frames(2, 0.25f);
    EXPECT_NEAR(X(linear), 50.f, 1e-4f);
    EXPECT_NEAR(X(byDefault), 75.f, 1e-4f);
    EXPECT_NEAR(X(inCubic), 12.5f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
    auto& obj = SceneObject::Create("A");
    Tween::LocalMove(obj, Vec2{100.f, 0.f}, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("done");
    });
    Frames(1);
    EXPECT_EQ(X(obj), 0.f);
    obj.Transform().anchoredPosition.x = 50.f;  // moved by something else during the delay
    Frames(1);
    // The delay ends exactly with this frame, so the move has begun but covered no time yet.
    EXPECT_NEAR(X(obj), 50.f, 1e-3f);
    Frames(1);
    // Half of the 0.2 s move has passed, from 50 towards 100. Had the start been read at creation,
    // the object would be at 50 here.
    EXPECT_NEAR(X(obj), 75.f, 1e-3f);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(X(obj), 100.f);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(TweenTest, CallbacksOfOneFrameRunInFinishOrderAfterAllValuesAreSet) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    auto& c = SceneObject::Create("C");
    Tween::LocalMove(a, Vec2{30.f, 0.f}, 0.3f).OnComplete([&] {
        events.push_back("a");
        // c was created later but its value is already at its end.
        EXPECT_EQ(X(c), 30.f);
    });
    Tween::LocalMove(b, Vec2{25.f, 0.f}, 0.25f).OnComplete([&] { events.push_back("b"); });
    Tween::LocalMove(c, Vec2{30.f, 0.f}, 0.3f).OnComplete([&] { events.push_back("c"); });
    // 0.2 s have passed, so all three tweens end in the following frame, though at different
    // moments within it.
    Frames(2);
    EXPECT_TRUE(events.empty());
    Frames(1);
    // b ended at 0.25 s, a and c together at 0.3 s: creation order breaks the tie.
    EXPECT_EQ(events, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(TweenTest, StopForObjectWithAndWithoutComplete) {
    auto& completed = SceneObject::Create("Completed");
    auto& stopped = SceneObject::Create("Stopped");
    auto& other = SceneObject::Create("Other");
    for (SceneObject* o : {&completed, &stopped, &other}) {
        // The object pointer is captured by value because the loop variable changes with each
        // round; the event list is reached by reference.
        Tween::LocalMove(*o, Vec2{100.f, 0.f}, 1.f).OnComplete([&, o] {
            events.push_back(o->Name() + ":move");
        });
        // The long delay keeps the scale tweens waiting through the whole test, so a changed scale
        // can only come from completing them.
        Tween::Scale(*o, 2.f, 1.f).SetDelay(5.f).OnComplete([&, o] {
            events.push_back(o->Name() + ":scale");
        });
    }
    Frames(1);
    const float midway = X(stopped);
    // Without some movement first, the later check that the object stays midway would prove
    // nothing.
    ASSERT_GT(midway, 0.f);

    rt.Tweens().StopFor(completed, true);
    // Completion jumps even a tween still in its delay to its end.
    EXPECT_EQ(X(completed), 100.f);
    EXPECT_EQ(completed.Transform().localScale, (Vec3{2.f, 2.f, 2.f}));
    EXPECT_EQ(events, (std::vector<std::string>{"Completed:move", "Completed:scale"}));

    Tween::StopAll(stopped);
    // Both tweens of the completed and of the stopped object are gone, which leaves the two on
    // Other.
    EXPECT_EQ(rt.Tweens().ActiveCount(), 2u);
    // About 2.1 s in total: enough for Other's 1 s move, but not for its scale, which waits 5 s.
    Frames(20);
    EXPECT_EQ(X(stopped), midway);
    EXPECT_EQ(stopped.Transform().localScale, Vec3::One());
    EXPECT_EQ(X(other), 100.f);
    EXPECT_EQ(events.size(), 3u);  // only Other's move finished since
}

TEST_F(TweenTest, HandleKillAndCompleteAndStaleHandlesDoNothing) {
    auto& obj = SceneObject::Create("A");
    Tween killed =
        Tween::LocalMove(obj, Vec2{100.f, 0.f}, 1.f).OnComplete([&] { events.push_back("killed"); });
    Tween completed = Tween::Scale(obj, 3.f, 1.f).OnComplete([&] { events.push_back("completed"); });
    Frames(1);
    // Kill without an argument ends the tween where it is, with no jump and no callback.
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    completed.Complete();
    EXPECT_EQ(obj.Transform().localScale, (Vec3{3.f, 3.f, 3.f}));
    completed.Complete();  // once only
    EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
    Frames(1);

    // A new tween may reuse the freed slot; the old handles must not reach it.
    Tween fresh =
        Tween::LocalMove(obj, Vec2{-10.f, 0.f}, 0.2f).OnComplete([&] { events.push_back("fresh"); });
    // Each call goes through a handle whose tween is over. If one got through to the new tween,
    // the delay of 9 s would hold it up, or "stale" would appear among the events.
    killed.SetDelay(9.f).OnComplete([&] { events.push_back("stale"); }).Kill(true);
    completed.Kill();
    // A default handle refers to no tween, yet it must accept the same chain of calls.
    Tween{}.SetEase(Ease::Linear).Kill(true);
    EXPECT_TRUE(fresh.IsActive());
    Frames(2);
    // Two frames are exactly the 0.2 s of the new tween, so it ran undisturbed.
    EXPECT_EQ(X(obj), -10.f);
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "fresh"}));
}

TEST_F(TweenTest, DestroyingTheObjectStopsItsTweensWithoutCallbacks) {
    auto& parent = SceneObject::Create("Parent");
    auto& child = SceneObject::Create("Child", &parent);
    auto& image = child.AddComponent<Image>();
    float last = 0.f;
    Tween::LocalMove(parent, Vec2{100.f, 0.f}, 1.f).OnComplete([&] { events.push_back("parent"); });
    Tween::Fade(image, 0.f, 1.f).OnComplete([&] { events.push_back("child"); });
    // A float tween has no object of its own; SetTarget ties it to the child so that it ends with
    // it.
    Tween::Float(0.f, 1.f, 1.f, [&](float v) { last = v; }).SetTarget(child).OnComplete([&] {
        events.push_back("float");
    });
    Frames(1);
    // Only the parent is named, but its child goes too, and with it the fade and the float.
    Destroy(&parent);
    Frames(1);
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);
    // Read after the frame that carried out the destruction, as the tween may still have moved
    // during it.
    const float frozen = last;
    Frames(20);
    EXPECT_EQ(last, frozen);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TimeScaleZeroFreezesOnlyTweensThatFollowIt) {
    auto& game = SceneObject::Create("Game");
    auto& real = SceneObject::Create("Real");
    Tween::LocalMove(game, Vec2{100.f, 0.f}, 0.3f);
    // SetUpdate(true) makes the tween follow real time instead of scaled time.
    Tween::LocalMove(real, Vec2{100.f, 0.f}, 0.3f).SetUpdate(true).OnComplete([&] {
        events.push_back("real");
    });
    Time::SetTimeScale(0.f);
    Frames(3);
    EXPECT_EQ(X(game), 0.f);
    EXPECT_EQ(X(real), 100.f);
    EXPECT_EQ(events, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.f);
    // The frozen frames did not count, so the full 0.3 s are still needed.
    Frames(3);
    EXPECT_EQ(X(game), 100.f);
}

TEST_F(TweenTest, CallbackMayStartANewTweenWhichMovesFromTheNextFrame) {
    auto& finger = SceneObject::Create("Finger");
    int legs = 0;
    // Back and forth for ever, each leg started by the previous one's callback.
    std::function<void(float)> leg = [&](float to) {
        Tween::LocalMove(finger, Vec2{to, 0.f}, 0.2f).SetEase(Ease::Linear).OnComplete([&, to] {
            ++legs;
            leg(to == 0.f ? 100.f : 0.f);
        });
    };
    leg(100.f);
    Frames(2);
    EXPECT_EQ(legs, 1);
    // The new leg was started during this frame's callbacks but has not moved yet, so the first
    // leg's end value still stands.
    EXPECT_EQ(X(finger), 100.f);
    EXPECT_EQ(rt.Tweens().ActiveCount(), 1u);
    Frames(1);
    // One frame is half of the 0.2 s leg back from 100 to 0.
    EXPECT_NEAR(X(finger), 50.f, 1e-3f);
    Frames(1);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(X(finger), 0.f);

    // Stopping the object ends the running leg; no new leg starts.
    rt.Tweens().StopFor(finger, false);
    Frames(5);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackMayStopTweensThatFinishInTheSameFrame) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    Tween::LocalMove(a, Vec2{10.f, 0.f}, 0.1f).OnComplete([&] {
        events.push_back("a");
        // Both tweens end in this frame and a was created first, so b's callback is still waiting
        // when this runs. Stopping b must drop that waiting callback.
        rt.Tweens().StopFor(b, false);
        rt.Tweens().StopFor(a, true);  // its own tween is over: nothing runs twice
    });
    Tween::LocalMove(b, Vec2{10.f, 0.f}, 0.1f).OnComplete([&] { events.push_back("b"); });
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a"}));
    EXPECT_EQ(X(b), 10.f);  // the value was set before any callback ran
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture log;
    auto& obj = SceneObject::Create("A");
    // This callback runs before the next one, as its tween was created first, so the exception
    // could otherwise keep "next" from being called.
    Tween::LocalMove(obj, Vec2{1.f, 0.f}, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tween::Scale(obj, 2.f, 0.1f).OnComplete([&] { events.push_back("next"); });
    EXPECT_NO_THROW(Frames(1));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(events, (std::vector<std::string>{"next"}));
}

TEST_F(TweenTest, FadeOfAnObjectPicksItsCanvasGroupThenItsGraphic) {
    ScopedLogCapture log;
    auto& both = SceneObject::Create("Both");
    // The image is added before the group, so the choice below cannot come from the order of
    // components.
    auto& image = both.AddComponent<Image>();
    auto& group = both.AddComponent<CanvasGroup>();
    auto& onlyImage = SceneObject::Create("OnlyImage");
    auto& lone = onlyImage.AddComponent<Image>();
    auto& bare = SceneObject::Create("Bare");

    Tween::Fade(both, 0.f, 0.1f);
    Tween::Fade(onlyImage, 0.5f, 0.1f);
    // With nothing to fade, the call logs the object's path and returns a handle with no tween
    // behind it.
    Tween none = Tween::Fade(bare, 0.f, 0.1f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.Contains("/Bare"));
    Frames(1);
    EXPECT_EQ(group.alpha, 0.f);
    // Only the group was faded; fading the image as well would dim the picture twice.
    EXPECT_EQ(image.color.a, 1.f);
    EXPECT_EQ(lone.color.a, 0.5f);
}

}  // namespace
}  // namespace engine
