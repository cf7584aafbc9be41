/*
 * Checks the buttons of the game screen and the level list: what they report, whether they ask for
 * an advert and which state they leave the flow in. Many tests clear the recorded events after
 * PlayLevel, so that the lists they compare hold only what the click caused. To prove that a
 * restart or a level click cleans the board, BoardWithStaleLine plants a used line in the flow's
 * first game area and Stale looks for what is left of it.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "levels/BaseImage.h"
#include "levels/GameArea.h"
#include "levels/UILineRenderer.h"
#include "ui/LevelItem.h"
#include "ui/MainScreen.h"

namespace screens_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        Build();
        Frames();
    }
    // A 3-pair line board with one line left drawn between its first cells.
    GameArea& BoardWithStaleLine() {
        engine::SceneObject& boardObject = engine::SceneObject::Create("Board", canvas);
        GameArea& board = boardObject.AddComponent<GameArea>();
        for (int i = 0; i < 3; ++i) {
            board.left.push_back(&engine::SceneObject::Create("L", &boardObject).AddComponent<BaseImage>());
            board.right.push_back(&engine::SceneObject::Create("R", &boardObject).AddComponent<BaseImage>());
            board.uILines.push_back(
                &engine::SceneObject::Create("Line", &boardObject).AddComponent<UILineRenderer>());
        }
        UILineRenderer& line = *board.uILines[0];
        line.IsUsed = true;
        line.baseimg = {board.left[0], board.right[0]};
        board.left[0]->uiline = &line;
        board.right[0]->uiline = &line;
        flow->GameAr[0] = &board;
        return board;
    }
    // True while even one of the three links remains, so a half-finished clean-up still counts as
    // stale. Only the first line and pair are examined, since the helper connects no others.
    static bool Stale(const GameArea& board) {
        return board.uILines[0]->IsUsed || board.left[0]->uiline != nullptr ||
               board.right[0]->uiline != nullptr;
    }
};

TEST_F(GameScreenTest, CaptionReadsLevelAndNumber) {
    engine::SceneObject& other = engine::SceneObject::Create("Other");
    GameScreen* screen = nullptr;
    {
        // LevelText is assigned after the component is added, yet the caption is there as soon as
        // the scope closes. The scope holds the start of the new component back until its fields
        // are set.
        engine::BuildScope scope(rt);
        screen = &other.AddComponent<GameScreen>();
        screen->LevelText = &engine::SceneObject::Create("Text", &other).AddComponent<engine::Text>();
    }
    EXPECT_EQ(screen->LevelText->GetText(), "LEVEL 1");
    screen->SetLevel(12);
    EXPECT_EQ(screen->LevelText->GetText(), "LEVEL 12");
}

TEST_F(GameScreenTest, ResetInTheResultStateDoesNothing) {
    // Level 5 is above the advert limit and the interval has passed, so in play a reset would ask
    // for an interstitial. Its absence below is therefore due to the Result state alone.
    PlayLevel(5);
    AllowInterstitials();
    flow->GameFail();
    analytics->ClearEvents();
    engine::ScopedLogCapture log;
    gameScreen->OnClickReset();
    gameScreen->OnClickResetButton();
    Frames(3);
    EXPECT_FALSE(log.Contains("Button_01"));
    EXPECT_FALSE(log.Contains("reset game"));
    EXPECT_FALSE(log.Contains("ShowInterstitial"));
    EXPECT_EQ(flow->ResetCount, 0);
    EXPECT_EQ(flow->GameState, GameState::Result);
    EXPECT_NE(resetAnimator->GetCurrentStateName(), "Click");
    // The fail screen of the failure is the only thing that happened.
    for (const std::string& e : Events()) EXPECT_EQ(e, "fail game/level/5");
}

TEST_F(GameScreenTest, ResetAsksForAnInterstitialOnlyAboveLevelThreeAndNeverWaits) {
    AllowInterstitials();
    // 1 and 3 stay at or below the limit, 4 is the first level above it. It comes last because its
    // advert is still open after the loop and is finished there.
    for (int level : {1, 3, 4}) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        // Zeroed for each level so that the count of 1 below belongs to this click.
        flow->ResetCount = 0;
        analytics->ClearEvents();
        engine::ScopedLogCapture log;
        gameScreen->OnClickReset();
        EXPECT_TRUE(log.Contains("Button_01"));
        EXPECT_TRUE(log.Contains("reset game"));
        EXPECT_EQ(log.Contains("ShowInterstitial"), level > 3);
        // Read without running a frame: the reset is counted and reported even at level 4, where
        // the advert has been requested but has no outcome yet.
        EXPECT_EQ(flow->ResetCount, 1);
        std::vector<std::string> expected;
        if (level > 3) expected.push_back("design Ad:inter_click");  // the scheduler's own report
        expected.push_back("complete continuePage/replay/" + std::to_string(level));
        expected.push_back("complete replaypage/times/" + std::to_string(level));
        // Compares the whole list with its order, so the advert's report must come before the two
        // of the reset, and no start event may appear: this handler alone does not restart the
        // level.
        EXPECT_EQ(Events(), expected);
        EXPECT_EQ(resetAnimator->GetCurrentStateName(), "Click");
        // Puts the animator back, or the check for "Click" in the next round would pass on the
        // state left by this one.
        resetAnimator->Play("Idle");
    }
    // The shown advert is reported at the level current when its callback runs.
    Frames();
    ASSERT_TRUE(network.interstitial->Finish(true, false));
    Frames();
    EXPECT_EQ(ads->m_lastInterstitialLevel, 4);
}

TEST_F(GameScreenTest, ResetButtonRestartsTheLevelAfterTheResetSteps) {
    PlayLevel(2);
    GameArea& board = BoardWithStaleLine();
    // Gives the level time to become ready. Only then does the later IsStageReady == false prove
    // that a reload began.
    Frames(30);
    ASSERT_TRUE(flow->IsStageReady);
    analytics->ClearEvents();
    gameScreen->OnClickResetButton();
    EXPECT_EQ(flow->ResetCount, 1);
    EXPECT_FALSE(flow->IsStageReady);  // reloading
    EXPECT_FALSE(Stale(board));
    // The first two events are those of OnClickReset; the start events after them show that this
    // handler goes on to restart the level. At level 2 no advert report comes between.
    EXPECT_THAT(Events(), ElementsAre("complete continuePage/replay/2", "complete replaypage/times/2",
                                      "start game/level/2", "start game/times/2"));
}

TEST_F(GameScreenTest, ShopSettingsBackAndSkipButtons) {
    PlayLevel(7);
    analytics->ClearEvents();
    {
        engine::ScopedLogCapture log;
        gameScreen->OnClickSkin();
        EXPECT_FALSE(log.Contains("Button_01"));
    }
    // The shop is opened under Top and stays there, which is why the next count is 2 and the
    // settings are child 1.
    EXPECT_EQ(top->ChildCount(), 1u);
    EXPECT_THAT(Events(), ElementsAre("design homepage:shop", "start shop_click/7"));
    {
        engine::ScopedLogCapture log;
        gameScreen->OnClickSetting();
        // Adds no screen: the count of 2 is made up of the shop and the settings.
        gameScreen->OnClickSkip();
        EXPECT_EQ(top->ChildCount(), 2u);
        EXPECT_EQ(top->Child(1)->Name(), "SettingScreen");
    }
    gameScreen->OnClickBack();
    EXPECT_EQ(flow->GameState, GameState::Hall);
    EXPECT_FALSE(gameScreen->Object().ActiveSelf());
}

TEST_F(GameScreenTest, LevelClickAboveThePlayersLevelDoesNothing) {
    // The player's level is 3, so 4 is the first level that has not been reached.
    PlayLevel(3);
    flow->EnterHallState();
    analytics->ClearEvents();
    MainScreen& main = engine::SceneObject::Create("Main", canvas).AddComponent<MainScreen>();
    main.OnClickLevel(4);
    EXPECT_EQ(flow->GameState, GameState::Hall);
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(GameScreenTest, LevelClickStartsPlayOnACleanBoard) {
    PlayLevel(3);
    flow->EnterHallState();
    // Placed after the return to the hall, so that the click on the level is what has to clean the
    // board.
    GameArea& board = BoardWithStaleLine();
    MainScreen& main = engine::SceneObject::Create("Main", canvas).AddComponent<MainScreen>();
    main.OnClickLevel(2);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_EQ(flow->CurrentLevel, 3);  // the reload plays the player's level whatever was asked
    EXPECT_TRUE(gameScreen->Object().ActiveSelf());
    EXPECT_FALSE(Stale(board));
}

// locked selects which of the two text colours is expected; badge is the name of the one status
// object that should be active.
struct ItemCase {
    int level;
    bool locked;
    const char* badge;
};

TEST_F(GameScreenTest, LevelItemShowsPassedCurrentOrLocked) {
    // With the player at 5, level 4 is passed, 5 is current and 6 is locked.
    Profile().SetLevelNum(5);
    engine::SceneObject& mainObject = engine::SceneObject::Create("Main", canvas);
    mainObject.AddComponent<MainScreen>();
    engine::SceneObject& list = engine::SceneObject::Create("List", &mainObject);
    engine::SceneObject& itemObject = engine::SceneObject::Create("Item", &list);
    LevelItem& item = itemObject.AddComponent<LevelItem>();
    item.LevelText = &engine::SceneObject::Create("Text", &itemObject).AddComponent<engine::Text>();
    item.UnlockStatus = &engine::SceneObject::Create("Unlock", &itemObject);
    item.NewStatus = &engine::SceneObject::Create("New", &itemObject);
    item.LockStatus = &engine::SceneObject::Create("Lock", &itemObject);

    for (const ItemCase& c :
         {ItemCase{4, false, "Unlock"}, ItemCase{5, false, "New"}, ItemCase{6, true, "Lock"}}) {
        SCOPED_TRACE(c.level);
        item.Reset(c.level);
        EXPECT_EQ(item.m_level, c.level);
        EXPECT_EQ(item.LevelText->GetText(), std::to_string(c.level));
        EXPECT_EQ(item.LevelText->GetColor(), c.locked ? item.LevelTextColorLock : item.LevelTextColorUnlock);
        for (engine::SceneObject* badge : {item.UnlockStatus, item.NewStatus, item.LockStatus})
            EXPECT_EQ(badge->ActiveSelf(), badge->Name() == c.badge) << badge->Name();
    }

    flow->EnterHallState();
    // The same item is clicked twice: showing the locked level 6 it leaves the hall alone, showing
    // level 5 it starts play. Reset must therefore replace the level as well as the look.
    item.Reset(6);
    item.OnClick();
    EXPECT_EQ(flow->GameState, GameState::Hall);
    item.Reset(5);
    item.OnClick();
    EXPECT_EQ(flow->GameState, GameState::Gaming);
}

}  // namespace
}  // namespace screens_test
