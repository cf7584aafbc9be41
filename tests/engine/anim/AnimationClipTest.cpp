/*
 * Checks keyframe clips by themselves and then through the player that applies them to a tree of
 * objects. A clip holds one track per pair of relative path and property; the player samples the
 * tracks at its current time and writes the results to transforms, alpha values and active flags.
 * The player tests step the runtime by large, exact deltas so that the expected poses can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::RunFrames;

// Has nothing to draw; it exists only so that the graphic alpha property has a target.
class Swatch : public Graphic {
public:
    void AppendDraw(DrawList&, float) const override {}
};

struct SampleCase {
    float time;
    float value;
};

TEST(AnimationClipTest, KeysInterpolateLinearlyAndHoldOutsideTheirRange) {
    AnimationClip clip("Move", 2.f);
    // Added out of order: the track keeps them sorted.
    clip.Key("", AnimProperty::AnchoredPositionX, 2.f, -10.f)
        .Key("", AnimProperty::AnchoredPositionX, 0.f, 0.f)
        .Key("", AnimProperty::AnchoredPositionX, 1.f, 10.f);
    const AnimationTrack* track = clip.FindTrack("", AnimProperty::AnchoredPositionX);
    ASSERT_NE(track, nullptr);
    // Between keys the value is a straight blend: 0.25 lies a quarter of the way from 0 to 10,
    // giving 2.5, and 1.75 lies three quarters of the way from 10 to -10, giving -5. Times before
    // the first or after the last key hold that key's value.
    const SampleCase cases[] = {{-1.f, 0.f}, {0.f, 0.f},    {0.25f, 2.5f}, {1.f, 10.f},
                                {1.5f, 0.f}, {1.75f, -5.f}, {9.f, -10.f}};
    for (const SampleCase& c : cases) EXPECT_FLOAT_EQ(track->Evaluate(c.time), c.value) << c.time;

    clip.Key("", AnimProperty::AnchoredPositionX, 1.f, 20.f);  // same time: replaces
    EXPECT_EQ(track->keys.size(), 3u);
    // Halfway from 0 to the replaced key's 20; with the old value of 10 this would be 5.
    EXPECT_FLOAT_EQ(track->Evaluate(0.5f), 10.f);
}

TEST(AnimationClipTest, ActiveTrackSteps) {
    AnimationClip clip("Blink", 1.f);
    clip.Key("Icon", AnimProperty::Active, 0.f, 1.f).Key("Icon", AnimProperty::Active, 0.5f, 0.f);
    const AnimationTrack& track = clip.Tracks().front();
    // A flag can't be blended, so it holds the previous key until the next one is reached: 0.49
    // still reads 1, and exactly 0.5 reads 0.
    const SampleCase cases[] = {{0.f, 1.f}, {0.49f, 1.f}, {0.5f, 0.f}, {1.f, 0.f}};
    for (const SampleCase& c : cases) EXPECT_FLOAT_EQ(track.Evaluate(c.time), c.value) << c.time;
}

// Builds the tree Panel / Icon / Label. Track paths are relative to the object that carries the
// player, so an empty path means the panel itself. The runtime is the first member, hence
// constructed before the objects that the initializer list creates.
class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() : root(SceneObject::Create("Panel")), icon(SceneObject::Create("Icon", &root)) {
        label = &SceneObject::Create("Label", &icon);
        graphic = &label->AddComponent<Swatch>();
        group = &root.AddComponent<CanvasGroup>();
        fade.Key("", AnimProperty::CanvasGroupAlpha, 0.f, 0.f)
            .Key("", AnimProperty::CanvasGroupAlpha, 0.5f, 1.f)
            .Key("Icon", AnimProperty::Scale, 0.f, 2.f)
            .Key("Icon", AnimProperty::Scale, 0.5f, 1.f)
            .Key("Icon/Label", AnimProperty::GraphicAlpha, 0.f, 1.f)
            .Key("Icon/Label", AnimProperty::GraphicAlpha, 0.5f, 0.5f)
            .Key("Icon/Label", AnimProperty::Active, 0.f, 0.f)
            .Key("Icon/Label", AnimProperty::Active, 0.25f, 1.f)
            .Key("", AnimProperty::AnchoredPositionY, 0.f, -100.f)
            .Key("", AnimProperty::AnchoredPositionY, 0.5f, 100.f);
        spin.Key("Icon", AnimProperty::ScaleX, 0.f, 0.f).Key("Icon", AnimProperty::ScaleX, 1.f, 1.f);
    }

    Runtime rt;
    SceneObject& root;
    SceneObject& icon;
    SceneObject* label;
    Graphic* graphic;
    CanvasGroup* group;
    AnimationClip fade{"Fade", 0.5f};
    AnimationClip spin{"Spin", 1.f, true};
};

TEST_F(ClipPlayerTest, DrivesEveryPropertyAtRelativePathsAndStopsAtTheEnd) {
    ClipPlayer& player = root.AddComponent<ClipPlayer>();
    player.clips = {&fade, &spin};
    ASSERT_TRUE(player.Play("Fade"));
    // The first pose applies at once, before any frame is drawn.
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FLOAT_EQ(icon.Transform().localScale.x, 2.f);
    EXPECT_FLOAT_EQ(icon.Transform().localScale.z, 2.f);
    EXPECT_FALSE(label->ActiveSelf());

    // Halfway through the 0.5 s clip: alpha goes 0 to 1 and reads 0.5, scale 2 to 1 reads 1.5,
    // graphic alpha 1 to 0.5 reads 0.75, and position -100 to 100 reads 0. The label's flag turns
    // on exactly at its 0.25 s key.
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(icon.Transform().localScale.y, 1.5f);
    EXPECT_FLOAT_EQ(graphic->Alpha(), 0.75f);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_FLOAT_EQ(root.Transform().anchoredPosition.y, 0.f);
    EXPECT_TRUE(player.IsPlaying("Fade"));

    rt.Frame(0.5f);  // past the end: clamped to the last pose, then stopped
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_FLOAT_EQ(root.Transform().anchoredPosition.y, 100.f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 1.f);
}

TEST_F(ClipPlayerTest, LoopingClipWrapsAndStopKeepsThePose) {
    ClipPlayer& player = root.AddComponent<ClipPlayer>();
    player.clips = {&spin};
    ASSERT_TRUE(player.Play("Spin"));
    RunFrames(rt, 5, 0.25f);  // 1.25 s: a quarter into the second pass
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FLOAT_EQ(icon.Transform().localScale.x, 0.25f);
    // Stopping leaves the last written pose in place; it neither rewinds nor jumps to the end.
    player.Stop();
    rt.Frame(0.25f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(icon.Transform().localScale.x, 0.25f);
}

TEST_F(ClipPlayerTest, PlaysItsDefaultClipWhenEnabledAndRunsOnRealTimeWhenAsked) {
    ClipPlayer* scaled = nullptr;
    ClipPlayer* unscaled = nullptr;
    SceneObject& other = SceneObject::Create("Other");
    SceneObject& otherIcon = SceneObject::Create("Icon", &other);
    {
        // Delays waking until the closing brace. Without it the players would be enabled before
        // their clip is set and would have nothing to start.
        BuildScope build(rt);
        scaled = &root.AddComponent<ClipPlayer>();
        scaled->clip = &spin;
        unscaled = &other.AddComponent<ClipPlayer>();
        unscaled->clip = &spin;
        unscaled->useUnscaledTime = true;
    }
    EXPECT_TRUE(scaled->IsPlaying("Spin"));
    // With scaled time frozen, the first player stays on its opening pose of 0, while the one on
    // real time moves on by 0.25.
    Time::SetTimeScale(0.f);
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(icon.Transform().localScale.x, 0.f);
    EXPECT_FLOAT_EQ(otherIcon.Transform().localScale.x, 0.25f);
    // Time scale is set through a static call, so it is put back for whatever runs next.
    Time::SetTimeScale(1.f);
}

TEST_F(ClipPlayerTest, UnknownClipAndMissingTargetsAreLoggedNotFatal) {
    Log::SetConsole(false);
    ScopedLogCapture log;
    ClipPlayer& player = root.AddComponent<ClipPlayer>();
    EXPECT_FALSE(player.Play("Nope"));
    EXPECT_TRUE(log.Contains("no clip 'Nope'"));
    AnimationClip broken("Broken", 1.f);
    // Two separate faults in one clip: a path with no object, and a graphic property on the panel,
    // which has no graphic. Only the first is reported, even over several frames.
    broken.Key("Missing/Child", AnimProperty::ScaleX, 0.f, 3.f).Key("", AnimProperty::GraphicAlpha, 0.f, 0.f);
    player.clips = {&broken};
    EXPECT_TRUE(player.Play("Broken"));
    rt.Frame(0.1f);
    rt.Frame(0.1f);
    Log::SetConsole(true);
    EXPECT_TRUE(log.Contains("'Missing/Child'")) << log.Text();
    EXPECT_FALSE(log.Contains("component missing")) << "one report per player";
}

}  // namespace
}  // namespace engine
