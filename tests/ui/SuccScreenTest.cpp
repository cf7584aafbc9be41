/*
 * Checks what solving a level brings about: the grade and reward saved at the pass, the success
 * screen that animates from the old grade to the new, and the payment and advert behind NEXT.
 * Solve ends the level and hands over the open screen, whose own methods the tests then call.
 * Saved values are read separately from displayed ones, because the two differ until the animation
 * is over. The progress and score widgets are built by hand and refreshed directly, without a
 * success screen.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "engine/prefs/PrefsStore.h"
#include "ui/ProgressUI.h"
#include "ui/ResultScoreUI.h"

namespace screens_test {
namespace {

using ::testing::Contains;
using ::testing::Not;

class SuccScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        Build();
        // Gets the flow started, so a test may call Solve at once without PlayLevel.
        Frames();
    }
    // Solves the current level and waits until the success screen has had its first frame.
    SuccScreen& Solve() {
        flow->GameSuccess();
        // The screen opens some time after GameSuccess, not inside it. The wait is kept short so
        // that the screen is returned while it still shows its opening values; a longer one could
        // let the animation move on.
        Seconds(0.5f);
        Frames(2);
        EXPECT_NE(SuccScreen::Instance, nullptr);
        return *SuccScreen::Instance;
    }
};

// idx and nowGra are the ladder before the level, storedIdx and storedNow what must be saved at
// the pass, and the remaining fields what the screen must show at the end.
struct GradeCase {
    const char* name;
    int idx;
    float nowGra;
    int storedIdx;
    float storedNow;
    const char* title;  // once the animation is over
    const char* percent;
    bool movesUp;
};

// Each case is a test of its own with a newly built scene, so no grade carries over from one case
// to the next.
class GradeLadderTest : public SuccScreenTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeLadderTest, AdvancesStoresOnceAndAnimatesTheBar) {
    const GradeCase& c = GetParam();
    // Changes the ladder in memory only; the saved values checked below must therefore come from
    // the pass itself.
    grades->Idx = c.idx;
    grades->NowGra = c.nowGra;
    SuccScreen& screen = Solve();
    // What the screen opens with: the title and progress before this level.
    EXPECT_EQ(screen.Name->GetText(), grades->grade[static_cast<size_t>(c.idx)]);
    EXPECT_EQ(screen.text->GetText(), SuccScreen::PercentText(c.nowGra));
    // The ladder counts from 0 to 100 and the bar from 0 to 1, so a grade progress of 90 fills 0.9
    // of it.
    EXPECT_FLOAT_EQ(screen.jindu->fillAmount, c.nowGra / 100.f);
    // The stored ladder has already jumped.
    EXPECT_EQ(engine::Prefs::GetInt("idx", -1), c.storedIdx);
    // The default of -1 matches no case, so a key that was never written fails here instead of
    // passing by chance.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("NowGrade", -1.f), c.storedNow);
    EXPECT_EQ(grades->Idx, c.storedIdx);

    // The icon swells and returns to its normal size, so the peak has to be sampled frame by
    // frame; the scale at the end would show nothing.
    float largestIconScale = 1.f;
    for (int i = 0; i < 150; ++i) {
        Frames();
        largestIconScale = std::max(largestIconScale, screen.icon->Transform().localScale.x);
    }
    EXPECT_EQ(screen.Name->GetText(), c.title);
    EXPECT_EQ(screen.text->GetText(), c.percent);
    EXPECT_EQ(screen.Part->ActiveSelf(), c.movesUp);
    EXPECT_EQ(screen.icon->sprite, &icons[c.movesUp ? c.idx + 1 : c.idx]);
    // Works in both directions: a rise must push the icon past 1.1, and a level without a rise
    // must not.
    EXPECT_EQ(largestIconScale > 1.1f, c.movesUp);
    EXPECT_FLOAT_EQ(screen.icon->Transform().localScale.x, 1.f);
}

// In the first grade a level adds 10: 0 becomes 10, while 90 reaches 100 and turns into the next
// grade at 0. The last grade has none after it, so 95 stops at 100 and the icon stays.
INSTANTIATE_TEST_SUITE_P(
    Ladder, GradeLadderTest,
    ::testing::Values(GradeCase{"FirstLevel", 0, 0.f, 0, 10.f, "Baby", "10%", false},
                      GradeCase{"TenthLevel", 0, 90.f, 1, 0.f, "NewBie", "0%", true},
                      GradeCase{"SixtiethLevel", 3, 95.f, 4, 0.f, "Master", "0%", true},
                      GradeCase{"EightiethLevel", 4, 95.f, 4, 100.f, "Master", "100%", false}),
    [](const ::testing::TestParamInfo<GradeCase>& param) { return std::string(param.param.name); });

TEST_F(SuccScreenTest, CompletedLadderShowsMasterAtFullWithoutStoringOrAnimating) {
    grades->Idx = 4;
    grades->NowGra = 100.f;
    // The keys are removed before the pass, so their absence afterwards proves that a full ladder
    // writes nothing at all.
    engine::Prefs::DeleteKey("idx");
    engine::Prefs::DeleteKey("NowGrade");
    SuccScreen& screen = Solve();
    Seconds(2.f);
    EXPECT_EQ(screen.Name->GetText(), "Master");
    EXPECT_EQ(screen.text->GetText(), "100%");
    EXPECT_FLOAT_EQ(screen.jindu->fillAmount, 1.f);
    EXPECT_FALSE(engine::Prefs::HasKey("idx"));
    EXPECT_FALSE(engine::Prefs::HasKey("NowGrade"));
    // Either face is accepted, so the test does not depend on which one the screen picks.
    EXPECT_THAT(screen.EmojiSprites, Contains(screen.Emoji->sprite));
}

// PercentText is static and needs no scene, hence a plain TEST without the fixture.
TEST(SuccScreenPercent, ShortestDecimalForm) {
    EXPECT_EQ(SuccScreen::PercentText(0.f), "0%");
    EXPECT_EQ(SuccScreen::PercentText(10.f), "10%");
    EXPECT_EQ(SuccScreen::PercentText(12.5f), "12.5%");
    EXPECT_EQ(SuccScreen::PercentText(100.f), "100%");
}

TEST_F(SuccScreenTest, NextCreditsTenOverTheOpeningBalanceAndPlaysOnWithoutAnAdvert) {
    Profile().Coins.SetValue(50);
    PlayLevel(1);
    SuccScreen& screen = Solve();
    EXPECT_EQ(screen.CoinSum->GetText(), "50");
    Profile().Coins.SetValue(70);  // another change while the screen is open
    analytics->ClearEvents();
    screen.ClickNextLevel();
    // NEXT pays on top of the balance the screen opened with: 50 + 10 = 60. The 70 set in between
    // is replaced, not raised to 80.
    EXPECT_EQ(Profile().Coins.Value(), 60);
    EXPECT_EQ(screen.CoinSum->GetText(), "60");
    EXPECT_FALSE(screen.BtnNext->ActiveSelf());
    // No interstitial at level 1: the next level has started, so the report carries it.
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_EQ(Events().back(), "complete click_next/people/2");
    Frames();
    EXPECT_EQ(SuccScreen::Instance, nullptr);
}

TEST_F(SuccScreenTest, ThePassStoresLevelGradeAndRewardInOneStepAndNextSettlesTheReward) {
    Profile().Coins.SetValue(50);
    PlayLevel(3);
    flow->GameSuccess();
    // Stops on the very frame in which the level number changes. The limit of 60 frames makes a
    // pass that never comes end in the assertion below and not in an endless loop.
    for (int i = 0; i < 60 && Profile().LevelNum() == 3; ++i) Frames();
    // The frame of the pass, before the screen's first frame: everything the pass earns is stored.
    ASSERT_EQ(engine::Prefs::GetInt("LevelNum", 0), 4);
    EXPECT_EQ(engine::Prefs::GetInt("idx", -1), 0);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("NowGrade", -1.f), 10.f);
    EXPECT_EQ(Profile().PendingReward(), GamePlay::kPassReward);
    EXPECT_EQ(Profile().Coins.Value(), 50) << "NEXT or the bonus pays, not the pass";
    Frames();
    SuccScreen& screen = *SuccScreen::Instance;
    EXPECT_EQ(screen.text->GetText(), "0%") << "the bar starts where the level found it";
    EXPECT_EQ(screen.CoinSum->GetText(), "50");
    EXPECT_EQ(screen.PassReward->GetText(), "+10");
    EXPECT_TRUE(screen.PassReward->Object().ActiveSelf());

    screen.ClickNextLevel();
    // The reward moves from pending into the balance, 50 to 60, and pending drops to 0 in the same
    // click, which leaves nothing for a later pass to pay.
    EXPECT_EQ(Profile().Coins.Value(), 60);
    EXPECT_EQ(Profile().PendingReward(), 0);
    EXPECT_FALSE(screen.PassReward->Object().ActiveSelf()) << "the reward is in the balance now";
}

TEST_F(SuccScreenTest, AScreenLeftWithoutNextHasItsRewardPaidByTheNextPass) {
    PlayLevel(3);
    Solve();
    flow->NextLevel();  // as the debug panel's jump does, with no NEXT
    Frames();
    EXPECT_EQ(Profile().PendingReward(), GamePlay::kPassReward);
    SuccScreen& screen = Solve();
    // The balance holds the first level's reward, settled by the second pass, while a new one is
    // pending. NEXT then adds that one, which makes two rewards in all.
    EXPECT_EQ(Profile().Coins.Value(), GamePlay::kPassReward);
    EXPECT_EQ(Profile().PendingReward(), GamePlay::kPassReward);  // the second level's own
    screen.ClickNextLevel();
    EXPECT_EQ(Profile().Coins.Value(), 2 * GamePlay::kPassReward);
    EXPECT_EQ(Profile().PendingReward(), 0);
}

TEST_F(SuccScreenTest, NextWithAPendingInterstitialReportsTheSolvedLevel) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        PlayLevel(5);
        AllowInterstitials();
        SuccScreen& screen = Solve();
        // Cleared in each round, or the carry event of the shown advert would still be counted in
        // the round where none is shown.
        analytics->ClearEvents();
        screen.ClickNextLevel();
        // The level is still 5 because the next one has to wait for the advert. Where no advert is
        // due, the flow has already moved on and the report carries the new number.
        EXPECT_EQ(Events().back(), "complete click_next/people/5");
        EXPECT_EQ(flow->GameState, GameState::Result);
        // Gives the scheduler a frame to hand the task to the unit; Finish returns false while the
        // unit has no task.
        Frames();
        ASSERT_TRUE(network.interstitial->Finish(shown, false));
        Frames();
        EXPECT_EQ(flow->GameState, GameState::Gaming);
        EXPECT_EQ(flow->CurrentLevel, 6);
        EXPECT_EQ(CountEvents("complete ReplayPage/carry/5"), shown ? 1 : 0);
        // Only an advert that was really shown is recorded, here and in the carry event, but the
        // game goes on to level 6 in both cases.
        EXPECT_EQ(ads->m_lastInterstitialLevel, shown ? 5 : -100);
        Frames();
        EXPECT_EQ(SuccScreen::Instance, nullptr);
        // Removes the 5 left by the shown round, so that the second round at level 5 is not judged
        // against it.
        ads->m_lastInterstitialLevel = -100;
    }
}

TEST_F(SuccScreenTest, ProgressWidgetClampsAndTruncates) {
    engine::SceneObject& root = engine::SceneObject::Create("Progress", canvas);
    ProgressUI& progress = root.AddComponent<ProgressUI>();
    auto text = [&root](const char* name) {
        return &engine::SceneObject::Create(name, &root).AddComponent<engine::Text>();
    };
    progress.CurrLevelNum1 = text("C1");
    progress.CurrLevelNum2 = text("C2");
    progress.NextLevelNum1 = text("N1");
    progress.NextLevelNum2 = text("N2");
    progress.CompletedText = text("Completed");
    progress.CleardText = text("Cleared");
    progress.ProgressBar = &engine::SceneObject::Create("Bar", &root).AddComponent<engine::Image>();
    progress.ProgressBarRange = {0.2f, 0.8f};

    // Progress is clamped to 0 to 1 and then mapped onto the range: -0.5 gives 0.2, 0.5 gives 0.2
    // + 0.5 * 0.6 = 0.5, and 2 gives 0.8.
    for (auto [p, fill] : {std::pair{-0.5f, 0.2f}, {0.5f, 0.5f}, {2.f, 0.8f}}) {
        progress.SetProgresss(p);
        EXPECT_FLOAT_EQ(progress.ProgressBar->fillAmount, fill) << p;
    }

    PlayLevel(7);
    // 99.9 percent is cut down to 99, not rounded, so an unfinished level does not read as 100%
    // completed.
    flow->Progress = 0.999f;
    progress.RefreshResultUI(false);
    EXPECT_EQ(progress.CompletedText->GetText(), "99% completed");
    EXPECT_TRUE(progress.CompletedText->Object().ActiveSelf());
    EXPECT_FALSE(progress.CleardText->Object().ActiveSelf());
    EXPECT_EQ(progress.CurrLevelNum2->GetText(), "7");
    EXPECT_EQ(progress.NextLevelNum1->GetText(), "8");
    progress.RefreshResultUI(true);
    EXPECT_EQ(progress.CleardText->GetText(), "Level 7 cleared!");
    EXPECT_TRUE(progress.CleardText->Object().ActiveSelf());
    EXPECT_FALSE(progress.CompletedText->Object().ActiveSelf());
}

TEST_F(SuccScreenTest, ScoreWidgetShowsBestScoreOrNewRecord) {
    engine::SceneObject& root = engine::SceneObject::Create("Score", canvas);
    ResultScoreUI& score = root.AddComponent<ResultScoreUI>();
    score.ScoreText = &engine::SceneObject::Create("Score", &root).AddComponent<engine::Text>();
    score.BestScoreText = &engine::SceneObject::Create("Best", &root).AddComponent<engine::Text>();
    score.NewRecord = &engine::SceneObject::Create("Record", &root);
    Profile().BestScore.SetValue(40);
    flow->Score = 12;
    score.Refresh();
    EXPECT_EQ(score.ScoreText->GetText(), "12");
    EXPECT_EQ(score.BestScoreText->GetText(), "Best score: 40");
    EXPECT_TRUE(score.BestScoreText->Object().ActiveSelf());
    EXPECT_FALSE(score.NewRecord->ActiveSelf());
    // The flag alone decides: the score is still 12 against a best of 40, and yet the record mark
    // replaces the best score.
    flow->IsNewRecord = true;
    score.Refresh();
    EXPECT_FALSE(score.BestScoreText->Object().ActiveSelf());
    EXPECT_TRUE(score.NewRecord->ActiveSelf());
}

}  // namespace
}  // namespace screens_test
