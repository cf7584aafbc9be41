/*
 * Checks buttons whose look depends on something polled or faded over time. The video and skip
 * buttons run inside the full screen fixture, where tests flip the readiness of a placement on the
 * ad network and count frames until the button follows. The multi-image button needs only a bare
 * runtime and three nested graphics, whose tints are compared with the state colours. Both groups
 * change the time scale, to tell game time from real time.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/runtime/Time.h"
#include "ui/MultiImageButton.h"
#include "ui/SkipButton.h"

namespace screens_test {
namespace {

class VideoButtonTest : public ScreenTest {
protected:
    // The button is created after the screen's own first frame and is not run here, so its first
    // poll falls in the first frame that a test runs.
    void SetUp() override {
        Build();
        Frames();
        engine::SceneObject& root = engine::SceneObject::Create("Video", canvas);
        button = &root.AddComponent<VideoButton>();
        button->Placement = AdPlacement::Revive;
        button->Button = &root.AddComponent<engine::Button>();
        animator = &root.AddComponent<engine::Animator>();
        // The template's look before the first poll is the ready one.
        button->Shine = &engine::SceneObject::Create("Shine", &root);
        button->Loading = &engine::SceneObject::Create("Loading", &root);
        button->Loading->SetActive(false);
    }
    bool LooksReady() const {
        return button->IsEnable() && button->Shine->ActiveSelf() && !button->Loading->ActiveSelf() &&
               button->Button->interactable && animator->Enabled();
    }
    // The opposite of LooksReady in each of its five signs, not just its negation: a button that
    // switched only some of them matches neither look.
    bool LooksLoading() const {
        return !button->IsEnable() && !button->Shine->ActiveSelf() && button->Loading->ActiveSelf() &&
               !button->Button->interactable && !animator->Enabled();
    }
    // Frames until the look matches, up to `limit`; -1 when it never does.
    int FramesUntil(bool ready, int limit) {
        // A frame runs before each check, so a match gives at least 1, even if the look was
        // already right.
        for (int i = 1; i <= limit; ++i) {
            Frames();
            if (ready ? LooksReady() : LooksLoading()) return i;
        }
        return -1;
    }
    VideoButton* button = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(VideoButtonTest, NeverReadyShowsLoadingFromTheFirstFrame) {
    Frames();
    EXPECT_TRUE(LooksLoading());
    Seconds(3.f);
    EXPECT_TRUE(LooksLoading());
}

TEST_F(VideoButtonTest, FollowsReadinessWithinHalfASecondOfGameTime) {
    Frames();
    network.revive->ready = true;
    const int frames = FramesUntil(true, 60);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 31);  // 0.5 s at 60 frames a second, and the frame that polls
    // Setting a number in between must not stop the polling, which the next change of readiness
    // relies on.
    button->SetNum(3);
    network.revive->ready = false;
    EXPECT_LE(FramesUntil(false, 60), 31);
}

TEST_F(VideoButtonTest, DoesNotPollWhileGameTimeIsFrozen) {
    Frames();
    engine::Time::SetTimeScale(0.f);
    network.revive->ready = true;
    // Six times the usual polling interval in frames, but no game time passes, so the ready video
    // goes unnoticed until the scale is back at 1.
    Seconds(3.f);
    EXPECT_TRUE(LooksLoading());
    engine::Time::SetTimeScale(1.f);
    EXPECT_GT(FramesUntil(true, 60), 0);
}

TEST_F(VideoButtonTest, SkipButtonStaysHiddenAndPollsOnlyInPlayTwoSecondsAfterATap) {
    engine::SceneObject& root = engine::SceneObject::Create("Skip", canvas);
    SkipButton& skip = root.AddComponent<SkipButton>();
    skip.Button = &engine::SceneObject::Create("Button", &root);
    PlayLevel(2);
    Seconds(1.f);
    skip.OnClickSkip();
    const float tapped = skip.m_lastClickSkipTime;
    EXPECT_NEAR(tapped, engine::Time::GameTime(), 1e-4);
    const float lastPoll = skip.m_lastCheckVideoTime;
    // 1.5 s after the tap is still inside the 2 s pause; the further second below takes it to 2.5
    // s, where polling has resumed.
    Seconds(1.5f);
    EXPECT_EQ(skip.m_lastCheckVideoTime, lastPoll);
    Seconds(1.f);
    EXPECT_GT(skip.m_lastCheckVideoTime, tapped + 2.f);
    flow->EnterHallState();
    const float inHall = skip.m_lastCheckVideoTime;
    // In the hall the poll time must stand still, however long the wait.
    Seconds(2.f);
    EXPECT_EQ(skip.m_lastCheckVideoTime, inHall);
    EXPECT_FALSE(skip.Button->ActiveSelf());
}

TEST_F(VideoButtonTest, SkipIsOfferedFromItsLevelWhileAVideoIsReadyAndAWatchedVideoPassesTheLevel) {
    engine::SceneObject& root = engine::SceneObject::Create("Skip", canvas);
    SkipButton& skip = root.AddComponent<SkipButton>();
    skip.Button = &engine::SceneObject::Create("Button", &root);
    // Without this switch the button stays hidden, as in the test above; readiness and level count
    // only once it is on.
    skip.EnableSkip = true;
    network.skip->ready = true;
    PlayLevel(2);
    Seconds(1.f);
    EXPECT_FALSE(skip.Button->ActiveSelf()) << "not before level 3";

    PlayLevel(3);
    Seconds(1.f);
    ASSERT_TRUE(skip.Button->ActiveSelf());
    skip.OnClickSkip();
    // The tap hides the button at once, in the same call, while the video is shown only by the
    // next frame.
    EXPECT_FALSE(skip.Button->ActiveSelf());
    Frames();
    ASSERT_EQ(network.skip->shows, 1);
    ASSERT_TRUE(network.skip->Finish(true, false));  // closed early: no skip
    Frames(2);
    EXPECT_EQ(flow->CurrentLevel, 3);
    Seconds(2.5f);
    ASSERT_TRUE(skip.Button->ActiveSelf()) << "offered again 2 s after the tap";
    skip.OnClickSkip();
    Frames();
    ASSERT_TRUE(network.skip->Finish(true, true));
    Frames(2);
    // Both the running level and the saved progress move on, and play continues in level 4 without
    // a stop in the hall.
    EXPECT_EQ(flow->CurrentLevel, 4);
    EXPECT_EQ(Profile().LevelNum(), 4);
    EXPECT_EQ(flow->GameState, GameState::Gaming);

    // A reward that comes after the player left the level skips nothing.
    Seconds(2.5f);
    skip.OnClickSkip();
    Frames();
    // The video is still open at this point, so its reward arrives when the level it was meant for
    // is no longer being played.
    flow->EnterHallState();
    ASSERT_TRUE(network.skip->Finish(true, true));
    Frames(2);
    EXPECT_EQ(Profile().LevelNum(), 4);
}

class MultiImageButtonTest : public ::testing::Test {
protected:
    // The label sits beneath the icon, so a tint that reached only direct children would leave it
    // out and fail ExpectTints.
    MultiImageButtonTest() {
        engine::BuildScope scope(rt);
        root = &engine::SceneObject::Create("Button");
        face = &root->AddComponent<engine::Image>();
        button = &root->AddComponent<MultiImageButton>();
        button->colorMultiplier = 0.5f;
        button->fadeDuration = 0.1f;
        engine::SceneObject& child = engine::SceneObject::Create("Icon", root);
        icon = &child.AddComponent<engine::Image>();
        label = &engine::SceneObject::Create("Label", &child).AddComponent<engine::Text>();
    }
    void ExpectTints(engine::Color c) {
        for (engine::Graphic* g : {static_cast<engine::Graphic*>(face), static_cast<engine::Graphic*>(icon),
                                   static_cast<engine::Graphic*>(label)}) {
            EXPECT_NEAR(g->tint.r, c.r, 1e-4);
            EXPECT_NEAR(g->tint.a, c.a, 1e-4);
        }
    }
    // Alpha is halved as well: the multiplier applies to all four channels.
    static engine::Color Half(engine::Color c) { return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f}; }

    engine::Runtime rt;
    engine::SceneObject* root = nullptr;
    engine::Image* face = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* label = nullptr;
    MultiImageButton* button = nullptr;
};

TEST_F(MultiImageButtonTest, EveryGraphicTakesTheStateColourTimesTheMultiplier) {
    ExpectTints(Half(button->colors.normalColor));
    // The second argument applies the colour without a fade, so the tints can be checked with no
    // frame in between.
    button->DoStateTransition(MultiImageButton::Selected, true);
    ExpectTints(Half(button->selectedColor));
    button->DoStateTransition(7, true);  // no such state: plain white, no multiplier
    ExpectTints(engine::Color::White());
}

TEST_F(MultiImageButtonTest, StateChangesCrossFadeInRealTime) {
    rt.Frame(1.f / 60);
    // With game time frozen, a fade that still advances must be using real time.
    engine::Time::SetTimeScale(0.f);
    button->interactable = false;
    rt.Frame(1.f / 60);  // the late hook notices and starts the fade
    EXPECT_EQ(button->LastState(), MultiImageButton::Disabled);
    // Half of the 0.1 s fade, so the alpha lies strictly between the two ends. The 0.1 s frame
    // below carries it past the end.
    rt.Frame(0.05f);
    const engine::Color from = Half(button->colors.normalColor);
    const engine::Color to = Half(button->colors.disabledColor);
    EXPECT_LT(icon->tint.a, from.a);
    EXPECT_GT(icon->tint.a, to.a);
    rt.Frame(0.1f);
    ExpectTints(to);
}

}  // namespace
}  // namespace screens_test
