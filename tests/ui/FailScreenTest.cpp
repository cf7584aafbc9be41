/*
 * Checks the ways out of the fail screen: the revive video, the refusal and the end of the
 * countdown. Fail brings a level into play, fails it and returns the open screen; the test then
 * acts on it and reads the outcome from the flow state, the captured log and the recorded events.
 * IsStageReady tells a resumed board from a restarted one, since it drops to false while a level
 * reloads.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "ScreenFixture.h"

namespace screens_test {
namespace {

using ::testing::Contains;

class FailScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        Build();
        Frames();
    }
    // Plays the level until it is ready, fails it and waits for the fail screen's first frame.
    FailScreen& Fail(int level) {
        PlayLevel(level);
        Seconds(0.5f);
        flow->GameFail();
        Frames(2);
        // An EXPECT, as the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_NE(FailScreen::Instance, nullptr);
        return *FailScreen::Instance;
    }
    engine::SceneObject& Countdown(FailScreen& screen) { return screen.CountdownAnim->Object(); }
};

TEST_F(FailScreenTest, RewardedReviveResumesTheSameBoardAndTheCountdownNoLongerRestarts) {
    FailScreen& screen = Fail(4);
    engine::SceneObject& countdown = Countdown(screen);
    // Drops the reports of starting and failing the level, so that the first event left is the one
    // made by the click.
    analytics->ClearEvents();
    engine::ScopedLogCapture log;
    screen.OnClickVideoRevive();
    EXPECT_TRUE(log.Contains("Button_01"));
    EXPECT_TRUE(screen.m_break);
    Frames();
    // The countdown ends while the video plays.
    EXPECT_TRUE(engine::SendMessage(countdown, "OnCountDownFinish"));
    Frames();
    EXPECT_EQ(flow->GameState, GameState::Result);
    EXPECT_FALSE(log.Contains("Play ads"));

    ASSERT_TRUE(network.revive->Finish(true, true));
    Frames();
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_TRUE(flow->IsStageReady);  // no reload
    EXPECT_EQ(FailScreen::Instance, nullptr);
    const std::vector<std::string> events = Events();
    EXPECT_EQ(events.front(), "fail Continue_get/video/4");
    EXPECT_THAT(events, Contains("fail revival_get/rewardVideo/people"));
    EXPECT_THAT(events, Contains("resource life"));
}

TEST_F(FailScreenTest, VideoClosedBeforeItsRewardRestartsWithoutAnInterstitial) {
    AllowInterstitials();
    FailScreen& screen = Fail(6);
    screen.OnClickVideoRevive();
    Frames();
    engine::ScopedLogCapture log;
    // Shown but not rewarded: the player loses the revive and the level starts over, although the
    // interval for an interstitial has passed.
    ASSERT_TRUE(network.revive->Finish(true, false));
    Frames();
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_FALSE(flow->IsStageReady);  // reloading
    EXPECT_EQ(network.interstitial->shows, 0);
    EXPECT_FALSE(log.Contains("ShowInterstitial"));
    EXPECT_EQ(CountEvents("fail revival_get/rewardVideo/people"), 0);
}

TEST_F(FailScreenTest, NoThanksOffersAnInterstitialOnlyAboveLevelThree) {
    // 3 and 4 lie on either side of the limit. At 3 the click restarts the level within the call;
    // at 4 the flow stays in Result until the interstitial's outcome arrives.
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        AllowInterstitials();
        FailScreen& screen = Fail(level);
        flow->Score = 9;
        engine::ScopedLogCapture log;
        screen.OnClickNoThanks();
        EXPECT_EQ(flow->Score, 0);
        EXPECT_TRUE(log.Contains("time111"));
        EXPECT_FALSE(log.Contains("Button_01"));
        const bool asked = level > 3;
        EXPECT_EQ(log.Contains("GetInterstitialConfig"), asked);
        EXPECT_EQ(log.Contains("Play ads"), asked);
        EXPECT_EQ(flow->GameState, asked ? GameState::Result : GameState::Gaming);
        if (asked) {
            // The request reaches the network only when a frame runs, so Finish would find no task
            // without this.
            Frames();
            ASSERT_TRUE(network.interstitial->Finish(true, false));
            Frames();
            EXPECT_EQ(flow->GameState, GameState::Gaming);
            EXPECT_EQ(CountEvents("fail ReplayPage2/replay/4"), 1);
            EXPECT_EQ(ads->m_lastInterstitialLevel, 4);
        }
        Frames();
    }
}

TEST_F(FailScreenTest, TheCountdownAnimationRevealsNoThanksAndAtItsEndRestartsAskingForAnAdvert) {
    FailScreen& screen = Fail(1);
    EXPECT_FALSE(screen.BtnNoThank->ActiveSelf());
    // The clip calls ShowNoThank at 1 s and OnCountDownFinish at 5 s. Running 1.1 s passes the
    // first event only; the 4 s further down bring the total to 5.1 s and pass the second.
    Seconds(1.1f);
    EXPECT_TRUE(screen.BtnNoThank->ActiveSelf());
    EXPECT_EQ(flow->GameState, GameState::Result);
    engine::ScopedLogCapture log;
    Seconds(4.f);
    // Level 1 is below the pacing's start level: asked, refused, restarted at once.
    EXPECT_TRUE(log.Contains("GetInterstitialConfig"));
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_EQ(FailScreen::Instance, nullptr);
}

TEST_F(FailScreenTest, FirstRetryOfTheNewestLevelIsReportedOnce) {
    // Level 2 is below the advert limit, so each refusal restarts at once and the next Fail can
    // play the level again. Both retries count under times, only the first under people.
    for (int attempt = 0; attempt < 2; ++attempt) Fail(2).OnClickNoThanks();
    EXPECT_EQ(CountEvents("fail click_retry/times/2"), 2);
    EXPECT_EQ(CountEvents("fail click_retry/people/2"), 1);
    EXPECT_EQ(Profile().LevelRetryNew.Value(), 2);
}

TEST_F(FailScreenTest, FacePickedWhenPresentAndAbsentFaceIsFine) {
    FailScreen& withFace = Fail(2);
    EXPECT_THAT(withFace.EmojiSprites, Contains(withFace.Emoji->sprite));
    withFace.OnClickNoThanks();
    Frames();
    // The template is read when a screen opens, so the swap affects the next failure only. The
    // first screen has to be dismissed before that.
    ui->FailureScreenPrefab = FailTemplate(false);
    FailScreen& without = Fail(2);
    EXPECT_EQ(without.Emoji, nullptr);
}

}  // namespace
}  // namespace screens_test
