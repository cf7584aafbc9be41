/*
 * Runs coroutine sequences and named delayed calls through a real runtime and checks in which
 * frame each step happens. A component's coroutine methods append frame numbers to a shared list,
 * and the tests advance the runtime by fixed frames and compare that list with the expected one.
 * The later tests check what ends a sequence or call early: destruction, deactivation or
 * cancelling by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::kFrame;
using engine::testing::RunFrames;

class Sequencer : public Component {
public:
    std::vector<uint64_t> marks;  // frame numbers at which the sequence went on

    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitFrame{};
            marks.push_back(Time::FrameCount());
        }
    }
    Routine GameSeconds(float s) {
        co_await WaitSeconds{s};
        marks.push_back(Time::FrameCount());
    }
    Routine RealSeconds(float s) {
        co_await WaitRealSeconds{s};
        marks.push_back(Time::FrameCount());
    }
    // The 100 and 200 are markers rather than frame numbers; they show where the outer body ran
    // relative to the inner sequence's frames 1 and 2.
    Routine Outer() {
        marks.push_back(100);
        co_await Frames(2);
        marks.push_back(200);
    }
};

struct Fixture {
    // Declared first so that the runtime exists before the object below is created; Create is
    // given no runtime to work with.
    Runtime rt;
    SceneObject& obj = SceneObject::Create("Seq");
    Sequencer& seq = obj.AddComponent<Sequencer>();
};

TEST(RoutineTest, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
    Fixture f;
    f.seq.StartRoutine(f.seq.Frames(3));
    EXPECT_TRUE(f.seq.marks.empty());
    RunFrames(f.rt, 4);
    EXPECT_EQ(f.seq.marks, (std::vector<uint64_t>{1, 2, 3}));
}

// Real time reaches 0.5 s at frame 30 although the scale is zero. The game-time wait only starts
// to count after frame 60, so it needs 30 more frames: still pending at 89, done at 90.
TEST(RoutineTest, GameSecondsFreezeAtTimeScaleZeroButRealSecondsDoNot) {
    Fixture f;
    f.seq.StartRoutine(f.seq.GameSeconds(0.5f));
    f.seq.StartRoutine(f.seq.RealSeconds(0.5f));
    Time::SetTimeScale(0.f);
    RunFrames(f.rt, 60);
    ASSERT_EQ(f.seq.marks.size(), 1u);  // only the real-time wait ended
    EXPECT_EQ(f.seq.marks[0], 30u);
    Time::SetTimeScale(1.f);
    RunFrames(f.rt, 29);
    EXPECT_EQ(f.seq.marks.size(), 1u);
    f.rt.Frame(kFrame);
    ASSERT_EQ(f.seq.marks.size(), 2u);
    EXPECT_EQ(f.seq.marks[1], 90u);
}

TEST(RoutineTest, NestedSequenceRunsToItsEndFirst) {
    Fixture f;
    f.seq.StartRoutine(f.seq.Outer());
    RunFrames(f.rt, 3);
    EXPECT_EQ(f.seq.marks, (std::vector<uint64_t>{100, 1, 2, 200}));
}

TEST(RoutineTest, SequencesAndDelayedCallsStopWithTheirComponent) {
    Runtime rt;
    auto& obj = SceneObject::Create("Seq");
    auto& seq = obj.AddComponent<Sequencer>();
    int calls = 0;
    int steps = 0;
    // Kept in a named variable because a coroutine lambda reaches its captures through the closure
    // object, which must outlive every suspended step.
    auto counting = [&steps]() -> Routine {
        for (;;) {
            co_await WaitFrame{};
            ++steps;
        }
    };
    seq.StartRoutine(counting());
    // Due after about six frames, but the component goes in the second, so the call must never
    // run.
    seq.Invoke("Later", 0.1f, [&] { ++calls; });
    rt.Frame(kFrame);
    Destroy(&obj);
    rt.Frame(kFrame);  // destroyed at the end of this frame, after its step ran
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(rt.Routines().RunningCount(), 0u);
    RunFrames(rt, 30);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(calls, 0);
}

TEST(RoutineTest, DeactivationStopsSequences) {
    Fixture f;
    f.seq.StartRoutine(f.seq.Frames(10));
    f.rt.Frame(kFrame);
    // Switching off and on again does not resume the sequence: the single mark from the first
    // frame stays the only one.
    f.obj.SetActive(false);
    f.obj.SetActive(true);
    RunFrames(f.rt, 5);
    EXPECT_EQ(f.seq.marks.size(), 1u);
}

TEST(RoutineTest, DelayedCallsRunOnTimeAndCancelByName) {
    Fixture f;
    std::vector<std::string> calls;
    f.seq.Invoke("A", 0.05f, [&] { calls.push_back("A@" + std::to_string(Time::FrameCount())); });
    f.seq.Invoke("B", 0.05f, [&] { calls.push_back("B"); });
    // With no initial delay and a period of one frame, this runs in frames 1 and 2 and is then
    // cancelled.
    f.seq.InvokeRepeating("R", 0.f, 1.f / 60.f, [&] { calls.push_back("R"); });
    EXPECT_TRUE(f.seq.IsInvoking("B"));
    f.seq.CancelInvoke("B");
    EXPECT_FALSE(f.seq.IsInvoking("B"));
    f.rt.Frame(kFrame);
    f.rt.Frame(kFrame);
    f.seq.CancelInvoke("R");
    f.rt.Frame(kFrame);
    f.rt.Frame(kFrame);
    // 0.05 s is three frames of 1/60 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"R", "R", "A@3"}));
}

}  // namespace
}  // namespace engine
