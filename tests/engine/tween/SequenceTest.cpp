/*
 * Plays sequences of tweens frame by frame and checks both the values reached and the callbacks
 * run. Callbacks write "frame:name" into a shared event list, so one comparison covers which of
 * them ran, in which frame and in what order. Steps are appended, joined or inserted on a timeline
 * that the sequence drives, and the tests cover its timing, its completion by hand, the loss of
 * single steps, and steps it refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::RunFrames;
using engine::testing::RunUntil;

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int count, float dt = 0.1f) { RunFrames(rt, count, dt); }
    float X(const SceneObject& o) const { return o.Transform().anchoredPosition.x; }
    // The frame number is read when the callback runs, not when the note is made. It comes from
    // the fixture's runtime, so tests with a runtime of their own need another helper.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(std::to_string(rt.TimeData().frameCount) + ":" + what); };
    }

    Runtime rt;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, LeftoverTimeOfAStepGoesToTheNextSoChainsDoNotDrift) {
    auto& obj = SceneObject::Create("A");
    Sequence::Create()
        .Append(
            Tween::LocalMove(obj, Vec2{100.f, 0.f}, 0.25f).SetEase(Ease::Linear).OnComplete(Note("first")))
        .Append(Tween::LocalMove(obj, Vec2{200.f, 0.f}, 0.25f).SetEase(Ease::Linear))
        .OnComplete(Note("sequence"));
    Frames(3);
    // 0.3 s: the second move started at 0.25 s from the first one's end, so it is 0.05 s in.
    EXPECT_NEAR(X(obj), 120.f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(X(obj), 160.f, 1e-3f);
    Frames(1);
    EXPECT_EQ(X(obj), 200.f);
    // The first move ends at 0.25 s, inside frame 3; the second ends at 0.5 s, exactly at frame 5.
    EXPECT_EQ(events, (std::vector<std::string>{"3:first", "5:sequence"}));
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, StepsJoinsPausesAndCallsCompleteInTimelineOrder) {
    // Timeline: a 0..0.2, b joined 0..0.1, pause 0.2..0.3, call at 0.3, c 0.3..0.4.
    struct Case {
        float frame;
        std::vector<std::string> expected;
    };
    // With 0.1 s frames the ends are spread over four frames. A single frame of 1 s covers the
    // whole timeline, yet the calls must still come in order of their end times: b at 0.1, a at
    // 0.2, the call at 0.3, c at 0.4.
    const Case cases[] = {
        {0.1f, {"1:b", "2:a", "3:call", "4:c", "4:sequence"}},
        {1.f, {"1:b", "1:a", "1:call", "1:c", "1:sequence"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Runtime local;  // frame numbers start again at 1
        events.clear();
        auto& a = SceneObject::Create("A");
        auto& b = SceneObject::Create("B");
        auto& image = SceneObject::Create("C").AddComponent<Image>();
        // Like Note, but it reads the frame count of the local runtime, which is the one being
        // advanced.
        auto step = [&](const std::string& name) {
            return [this, &local, name] {
                events.push_back(std::to_string(local.TimeData().frameCount) + ":" + name);
            };
        };
        Sequence seq = Sequence::Create()
                           .Append(Tween::LocalMove(a, Vec2{1.f, 0.f}, 0.2f).OnComplete(step("a")))
                           .Join(Tween::Scale(b, 2.f, 0.1f).OnComplete(step("b")))
                           .AppendInterval(0.1f)
                           .AppendCallback(step("call"))
                           .Append(Tween::Fade(image, 0.f, 0.1f).OnComplete(step("c")))
                           .OnComplete(step("sequence"));
        // 0.2 + 0.1 + 0.1; the joined step runs beside a and adds nothing.
        EXPECT_NEAR(seq.Duration(), 0.4f, 1e-6f);
        RunUntil(local, 10, c.frame, [&seq] { return !seq.IsActive(); });
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(X(a), 1.f);
        EXPECT_EQ(b.Transform().localScale, (Vec3{2.f, 2.f, 2.f}));
        EXPECT_EQ(image.color.a, 0.f);
    }
}

TEST_F(SequenceTest, InsertAndNestedSequencesPlaceStepsOnTheTimeline) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    Sequence inner = Sequence::Create()
                         .Append(Tween::LocalMove(b, Vec2{10.f, 0.f}, 0.1f))
                         .Append(Tween::LocalMove(b, Vec2{20.f, 0.f}, 0.1f).OnComplete(Note("inner step")))
                         .OnComplete(Note("inner"));
    Sequence::Create()
        .Append(Tween::LocalMove(a, Vec2{5.f, 0.f}, 0.4f).OnComplete(Note("a")))
        .Insert(0.1f, inner)
        .OnComplete(Note("outer"));
    Frames(1);
    EXPECT_EQ(X(b), 0.f);  // the inner sequence starts at 0.1 s
    Frames(2);
    EXPECT_EQ(X(b), 20.f);
    Frames(1);
    // Within one frame a step reports before the sequence that holds it, at both levels.
    EXPECT_EQ(events, (std::vector<std::string>{"3:inner step", "3:inner", "4:a", "4:outer"}));
}

TEST_F(SequenceTest, CompletingASequenceRunsEveryStepAndCallbackInOrder) {
    auto& obj = SceneObject::Create("A");
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMove(obj, Vec2{100.f, 0.f}, 1.f).OnComplete(Note("move")))
                       .AppendCallback(Note("call"))
                       .Append(Tween::Scale(obj, 3.f, 1.f).OnComplete(Note("scale")))
                       .SetDelay(2.f)
                       .OnComplete(Note("sequence"));
    Frames(1);
    // Only 0.1 s of the 2 s delay has passed, so nothing has started. Completing must still walk
    // through all the steps at once, which is why every event carries frame 1.
    seq.Complete();
    EXPECT_EQ(X(obj), 100.f);
    EXPECT_EQ(obj.Transform().localScale, (Vec3{3.f, 3.f, 3.f}));
    EXPECT_EQ(events, (std::vector<std::string>{"1:move", "1:call", "1:scale", "1:sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, StoppingOrDestroyingAStepsObjectLeavesTheRestOfTheSequenceRunning) {
    auto& stopped = SceneObject::Create("Stopped");
    auto& destroyed = SceneObject::Create("Destroyed");
    auto& kept = SceneObject::Create("Kept");
    Sequence::Create()
        .Append(Tween::LocalMove(stopped, Vec2{100.f, 0.f}, 0.3f).OnComplete(Note("stopped")))
        .Join(Tween::LocalMove(destroyed, Vec2{100.f, 0.f}, 0.3f).OnComplete(Note("destroyed")))
        .Append(Tween::LocalMove(kept, Vec2{100.f, 0.f}, 0.2f).OnComplete(Note("kept")))
        .OnComplete(Note("sequence"));
    Frames(1);
    const float midway = X(stopped);
    // Passing false leaves the value where it is and drops the step's callback.
    rt.Tweens().StopFor(stopped, false);
    Destroy(&destroyed);  // gone at the end of the next frame, before its step ends
    Frames(4);
    EXPECT_EQ(X(stopped), midway);
    EXPECT_EQ(X(kept), 100.f);
    // The lost steps keep their place on the timeline: kept still starts at 0.3 s and ends at 0.5
    // s, in frame 5. Neither of the two lost steps reports, but the sequence itself does.
    EXPECT_EQ(events, (std::vector<std::string>{"5:kept", "5:sequence"}));
}

TEST_F(SequenceTest, SequenceBoundToAnObjectStopsWholeAndCanIgnoreTimeScale) {
    auto& owner = SceneObject::Create("Owner");
    auto& other = SceneObject::Create("Other");
    Sequence bound = Sequence::Create()
                         .Append(Tween::LocalMove(other, Vec2{100.f, 0.f}, 0.2f))
                         .SetTarget(owner)
                         .OnComplete(Note("bound"));
    Sequence real =
        Sequence::Create().Append(Tween::Scale(other, 2.f, 0.2f)).SetUpdate(true).OnComplete(Note("real"));
    Time::SetTimeScale(0.f);
    Frames(1);
    // At time scale 0 the bound sequence has not moved, so its jump to the end comes wholly from
    // this call and is logged in frame 1. The other one needs 0.2 s of real time and ends in frame
    // 2.
    rt.Tweens().StopFor(owner, true);
    EXPECT_EQ(X(other), 100.f);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1:bound", "2:real"}));
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(real.IsActive());
}

TEST_F(SequenceTest, StepsAddedTooLateOrTwiceAreRefusedWithALogLine) {
    ScopedLogCapture log;
    auto& obj = SceneObject::Create("A");
    Tween running = Tween::LocalMove(obj, Vec2{50.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Tween step = Tween::Scale(obj, 2.f, 0.2f);
    Sequence seq = Sequence::Create().Append(step);
    Frames(1);

    // Neither tween can be taken: running has been playing on its own for a frame, and step
    // already belongs to seq. The duration therefore stays 0.
    Sequence other = Sequence::Create().Append(running).Append(step);
    other.Append(other);
    auto& late = SceneObject::Create("Late");
    // Once seq has started, its timeline is closed: the interval must not lengthen it and the
    // callback must not run.
    seq.Append(Tween::LocalMove(late, Vec2{9.f, 0.f}, 0.1f)).AppendInterval(1.f).AppendCallback(Note("late"));
    EXPECT_EQ(other.Duration(), 0.f);
    EXPECT_NEAR(seq.Duration(), 0.2f, 1e-6f);
    Frames(2);
    // Refused tweens keep playing on their own, at their own pace.
    EXPECT_NEAR(X(obj), 15.f, 1e-3f);
    EXPECT_EQ(X(late), 9.f);
    EXPECT_EQ(obj.Transform().localScale, (Vec3{2.f, 2.f, 2.f}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains("already started"));
    EXPECT_TRUE(log.Contains("cannot be added"));
    EXPECT_TRUE(log.Contains("cannot contain itself"));
}

}  // namespace
}  // namespace engine
