/*
 * Drives the lifetime components through a real engine runtime, frame by frame, and checks when an
 * object disappears or an event is raised. Most tests build a few scene objects, subscribe
 * callbacks that append words to a local list, advance time with Frames and then compare the list
 * or look the object up by path. The fixture owns the runtime, so each test starts with a fresh
 * one that has no main camera until AddCamera is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/lifetime/AnimationEvent.h"
#include "framework/lifetime/AutoDesactive.h"
#include "framework/lifetime/ObjectOnScreenBorderEvent.h"
#include "framework/lifetime/RendererVisibleEvent.h"
#include "support/Frames.h"

namespace framework {
namespace {

using engine::testing::RunFrames;

using engine::SceneObject;

class LifetimeTest : public ::testing::Test {
protected:
    void Frames(int n) { RunFrames(rt, n); }
    // Paths start with a slash, as in "/Real". The lookup goes through the current runtime, so the
    // function can be static and needs no access to rt.
    static bool Alive(const std::string& path) {
        return engine::Runtime::Current().Scenes().FindObject(path) != nullptr;
    }
    // The tag matters as much as the component: the border test shows that nothing is reported
    // until a main camera exists.
    void AddCamera() {
        SceneObject& camera = SceneObject::Create("MainCamera");
        camera.SetTag(engine::Camera::kMainTag);
        camera.AddComponent<engine::Camera>();
    }
    engine::Runtime rt;
};

TEST_F(LifetimeTest, AutoDesactiveCountsItsDelayInGameOrRealTime) {
    for (bool ignoreTimeScale : {true, false}) {
        const std::string name = ignoreTimeScale ? "Real" : "Game";
        auto& auto1 = SceneObject::Create(name).AddComponent<AutoDesactive>();
        auto1.Delay = 0.5f;
        auto1.IgnoreTimeScale = ignoreTimeScale;
        // Stopped before Init, so the countdown gets no game time from its very first frame.
        engine::Time::SetTimeScale(0.f);
        auto1.Init();
        Frames(45);  // 0.75 s of real time, none of game time
        // After 0.75 s at scale 0, "Real" has passed its 0.5 s delay and is gone, while "Game" has
        // counted nothing and is still there.
        EXPECT_EQ(Alive("/" + name), !ignoreTimeScale) << name;
        engine::Time::SetTimeScale(1.f);
        // Another 0.75 s, now at scale 1, takes "Game" past its delay too. auto1 is not touched
        // after this point, because its object may be gone.
        Frames(45);
        EXPECT_FALSE(Alive("/" + name)) << name;
    }
}

TEST_F(LifetimeTest, AutoDesactiveOtherTriggers) {
    auto& byAnim = SceneObject::Create("ByAnim").AddComponent<AutoDesactive>();
    byAnim.OnAnimationPlayFinished(3);  // the switch is off
    Frames(1);
    EXPECT_TRUE(Alive("/ByAnim"));
    byAnim.DismissByAnimEvent = true;
    // Sent by method name, the way a clip event arrives, with a number and a text as its
    // arguments.
    engine::SendMessage(byAnim.Object(), "OnAnimationPlayFinished2", {0, "end"});
    Frames(1);
    EXPECT_FALSE(Alive("/ByAnim"));

    auto& byDisable = SceneObject::Create("ByDisable").AddComponent<AutoDesactive>();
    byDisable.DismissWhenInvisible = true;
    // Neither Init nor a delay is involved here: the call alone, with the switch on, removes the
    // object by the next frame.
    byDisable.Desactive();
    Frames(1);
    EXPECT_FALSE(Alive("/ByDisable"));
}

TEST_F(LifetimeTest, ScreenBorderReportsEachChangeAndTheFirstStateTwiceWhenInside) {
    SceneObject& node = SceneObject::Create("Node");
    node.Transform().SetPosition({360.f, 640.f, 0.f});
    auto& border = node.AddComponent<ObjectOnScreenBorderEvent>();
    std::vector<std::string> raised;
    border.onInBorder.Subscribe([&] { raised.push_back("in"); });
    border.onOutBorder.Subscribe([&] { raised.push_back("out"); });

    Frames(2);
    EXPECT_TRUE(raised.empty()) << "no main camera: nothing raised, the first report waits";
    // The two frames without a camera did not use up the first report, so it comes now, as two
    // "in" entries.
    AddCamera();
    Frames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"in", "in"}));
    raised.clear();
    // The screen is 720 units wide, so x 900 is viewport 1.25, beyond the right edge.
    node.Transform().SetPosition({900.f, 640.f, 0.f});
    Frames(1);
    node.Transform().SetPosition({360.f, 640.f, 0.f});
    // Two frames inside give a single "in": staying inside is not reported again.
    Frames(2);
    EXPECT_EQ(raised, (std::vector<std::string>{"out", "in"}));
}

TEST_F(LifetimeTest, BorderMarginBoundsAreInclusive) {
    AddCamera();
    struct Case {
        float viewportX;
        bool inside;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.09f, false}, Case{0.9f, true}, Case{0.91f, false}}) {
        SceneObject& node = SceneObject::Create("Node");
        // Viewport 0.1 becomes x 72 and 0.9 becomes x 648. With a margin of 0.1 these lie exactly
        // on the bounds and count as inside.
        node.Transform().SetPosition({c.viewportX * 720.f, 640.f, 0.f});
        auto& border = node.AddComponent<ObjectOnScreenBorderEvent>();
        border.BorderMargin = 0.1f;
        int outs = 0;
        border.onOutBorder.Subscribe([&] { ++outs; });
        Frames(1);
        EXPECT_EQ(border.IsInBorder(), c.inside) << c.viewportX;
        EXPECT_EQ(outs, c.inside ? 0 : 1) << "outside at the first frame: one report";
        // Removed, with a frame to finish, before the next case creates another object of the same
        // name.
        engine::Destroy(&node);
        Frames(1);
    }
}

TEST_F(LifetimeTest, RendererVisibilityFollowsTheCameraTest) {
    AddCamera();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    SceneObject& picture = SceneObject::Create("Picture", &canvas);
    picture.Transform().Place({0.f, 0.f}, {360.f, 640.f}, {100.f, 100.f});
    picture.AddComponent<engine::Image>();
    auto& watcher = picture.AddComponent<RendererVisibleEvent>();
    EXPECT_FALSE(watcher.UseBoundTestInEditor);
    std::vector<std::string> raised;
    watcher.onBecameVisible.Subscribe([&] { raised.push_back("visible"); });
    watcher.onBecameInvisible.Subscribe([&] { raised.push_back("invisible"); });
    Frames(1);
    // The picture is 100 wide, so at x -300 all of it lies left of the screen.
    picture.Transform().Place({0.f, 0.f}, {-300.f, 640.f}, {100.f, 100.f});
    Frames(1);
    watcher.UseBoundTestInEditor = true;  // notices ignored
    picture.Transform().Place({0.f, 0.f}, {360.f, 640.f}, {100.f, 100.f});
    Frames(1);
    // The return to the middle would have added a second "visible" if the switch had not been
    // turned on first.
    EXPECT_EQ(raised, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(LifetimeTest, AnimationClipEventsReachTheRelayByName) {
    SceneObject& object = SceneObject::Create("Animated");
    auto& relay = object.AddComponent<G::AnimationEvent>();
    std::vector<std::string> raised;
    relay.onAnimEvent.Subscribe([&](int id) { raised.push_back("event " + std::to_string(id)); });
    relay.onAnimFinished.Subscribe([&] { raised.push_back("finished"); });
    relay.onAnimFinishedMsg.Subscribe([&](const std::string& msg) { raised.push_back("msg " + msg); });
    engine::AnimationClip clip("Pop", 0.2f);
    clip.Event(0.05f, "OnAnimEvent", 4);
    clip.Event(0.1f, "OnAnimFinishedMsgid", 9);  // nobody wired: nothing happens
    clip.Event(0.2f, "OnAnimFinished");
    // Shares its time with the event above. The expected list has "finished" before "msg done", so
    // events at the same time fire in the order they were added.
    clip.Event(0.2f, "OnAnimFinishedMsg", 0, "done");
    auto& player = object.AddComponent<engine::ClipPlayer>();
    // The player is given a pointer to the local clip, which therefore has to live until the last
    // frame has run.
    player.clips.push_back(&clip);
    player.Play("Pop");
    // Twenty frames are about 0.33 s, past the 0.2 s clip, so the events placed at its very end
    // are reached.
    Frames(20);
    EXPECT_EQ(raised, (std::vector<std::string>{"event 4", "finished", "msg done"}));
}

}  // namespace
}  // namespace framework
