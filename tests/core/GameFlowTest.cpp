/*
 * Drives the GamePlay controller through whole rounds: entering play, passing, failing, retrying,
 * reviving and skipping. Start builds the scene with a level table and runs one frame; after that
 * a test calls the controller directly and steps time with Frame, Frames or Seconds, because
 * screens, level advances and object destruction come later than the call that causes them. The
 * level to play is taken from the profile, counted from 1, while realLevel is the index into the
 * table, counted from 0. Levels past the table draw an entry at random, and a retry keeps the
 * entry drawn before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analytics/GAWrapper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Clock.h"
#include "levels/LineBoardScene.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/device/DeviceInfo.h"

namespace boardtest {
namespace {

class GameFlowTest : public LineBoardScene {
protected:
    void SetUp() override {
        // Installed before Build, so the scene starts on a clock set by the test, 1,234,567 ms
        // after the epoch, and not on the real time.
        rt.SetClock(std::make_unique<engine::ManualClock>(engine::WallClock::TimePoint{} +
                                                          std::chrono::milliseconds(1234567)));
    }
    // Builds with the table and runs the first frame (hall, then play).
    void Start(std::vector<Level_Config> table, int levelNum) {
        Build(std::move(table), levelNum);
        Frame();
    }
    User& Profile() { return GGame::Game::User(); }
    // Sprites on the active board's cells, in array order.
    std::vector<const engine::Sprite*> Shown() {
        // Left cells come before right ones and sprites are compared by pointer, so two equal
        // results mean the same pictures in the same places.
        std::vector<const engine::Sprite*> out;
        for (BaseImage* cell : Board().left) out.push_back(cell->image->sprite);
        for (BaseImage* cell : Board().right) out.push_back(cell->image->sprite);
        return out;
    }
};

TEST_F(GameFlowTest, FirstFrameEntersPlayOnTheProfileLevel) {
    Start(DefaultTable(), 3);
    EXPECT_EQ(flow->CurrentLevel, 3);
    EXPECT_EQ(flow->realLevel, 2);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_EQ(flow->GameArIdx, 1);  // entry 2 has 4 pairs
    EXPECT_TRUE(boards[1]->Object().ActiveSelf());
    EXPECT_FALSE(boards[0]->Object().ActiveSelf());
    EXPECT_TRUE(screen->Object().ActiveSelf());
    // The controller for drawing lines must work on the lines of the board now shown, here the
    // second one.
    EXPECT_EQ(contral->uils, boards[1]->uILines);
    EXPECT_EQ(Profile().CurrentPlayCount, 1);
    EXPECT_EQ(Profile().LevelPlayNew.Value(), 3);
    EXPECT_EQ(GamePlay::Instance, flow);
}

TEST_F(GameFlowTest, LevelIndexFollowsTheLevelUntilTheTableEnds) {
    Start(DefaultTable(40), 1);
    struct Case {
        int level;
        int index;
    };
    // Inside the table the index is the level less one; 40 is the last level before random picks
    // begin.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{40, 39}}) {
        Profile().SetLevelNum(c.level);
        flow->CurrentLevel = 17;  // whatever a caller left there, the profile's level is played
        flow->NextLevel();
        EXPECT_EQ(flow->realLevel, c.index) << c.level;
        EXPECT_EQ(flow->CurrentLevel, c.level);
    }
}

TEST_F(GameFlowTest, LevelsPastTheTablePickFromTheThirdEntryOnAndCanLandOnTheDragLevels) {
    Start(DefaultTable(40), 41);
    std::set<int> picks;
    int dragLevels = 0;
    // Entries 2 to 39 can be drawn, 38 in all, so 400 draws give each about ten chances to turn
    // up.
    for (int i = 0; i < 400; ++i) {
        flow->NextLevel();
        picks.insert(flow->realLevel);
        // Index 9 is the empty entry behind level 10, so even a drawn level can be a drag level.
        if (flow->realLevel == 9) {
            EXPECT_EQ(flow->LevelSate, LevelSate::Drag);
            ASSERT_NE(flow->level, nullptr);
            EXPECT_EQ(flow->level->Object().Name(), "Drag10");
            ++dragLevels;
        }
        // The level object replaced by a draw is only marked for destruction; a frame lets it go
        // before the next draw.
        Frame();
    }
    EXPECT_EQ(*picks.begin(), 2);
    EXPECT_EQ(*picks.rbegin(), 39);
    // With 2 the lowest and 39 the highest, 38 different picks mean that none in between was left
    // out.
    EXPECT_EQ(picks.size(), 38u);
    EXPECT_GT(dragLevels, 0);
}

TEST_F(GameFlowTest, ARetryKeepsTheEntryAndTheLayoutWhileAPassDrawsAgain) {
    Start(DefaultTable(40), 41);
    // Keep to line levels: a retry of a drag level is not what is looked at here.
    while (config->levels[static_cast<size_t>(flow->realLevel)].IsEmpty()) flow->NextLevel();
    for (int round = 0; round < 5; ++round) {
        const int picked = flow->realLevel;
        // Taken before the failure, since Restart lays the board out again and must arrive at this
        // same order.
        const std::vector<const engine::Sprite*> shown = Shown();
        flow->GameFail();
        EXPECT_TRUE(flow->isRestart);
        // The fail screen opens one frame after GameFail, so it is up before the retry begins.
        Frames(2);
        flow->Restart();
        EXPECT_EQ(flow->realLevel, picked);
        EXPECT_EQ(Shown(), shown);
        EXPECT_FALSE(flow->isRestart);
    }
    std::set<int> picks;
    for (int round = 0; round < 10; ++round) {
        flow->GameSuccess();
        // The profile's level rises half a second after a success; calling NextLevel sooner would
        // replay the old one.
        Seconds(0.6f);
        flow->NextLevel();
        // The rounds of retries left the profile at 41, so the first pass leads to 42.
        EXPECT_EQ(flow->CurrentLevel, 42 + round);
        picks.insert(flow->realLevel);
    }
    EXPECT_GT(picks.size(), 1u);
}

TEST_F(GameFlowTest, AReviveThenASuccessEndsTheRetrySoTheNextLevelPicksAfresh) {
    Start(DefaultTable(40), 41);
    std::set<int> picks;
    for (int round = 0; round < 10; ++round) {
        while (config->levels[static_cast<size_t>(flow->realLevel)].IsEmpty()) flow->NextLevel();
        flow->GameFail();
        Frames(2);
        flow->Revive();
        flow->GameSuccess();
        // Revive goes back into play without a Restart, so the flag set by GameFail has to be
        // cleared by the success. Left set, it would make NextLevel keep the old entry.
        EXPECT_FALSE(flow->isRestart);
        Seconds(0.6f);
        flow->NextLevel();
        picks.insert(flow->realLevel);
    }
    EXPECT_GT(picks.size(), 1u) << "every level would replay the first failed one's entry";
}

TEST_F(GameFlowTest, EmptyEntriesAtNineAndNineteenMakeTheDragLevels) {
    Start(DefaultTable(), 10);
    EXPECT_EQ(flow->LevelSate, LevelSate::Drag);
    ASSERT_NE(flow->level, nullptr);
    EXPECT_EQ(flow->level->Object().Parent(), flow->LevelPar);
    EXPECT_TRUE(screen->Guidefin1->ActiveSelf());
    EXPECT_FALSE(boards[0]->Object().ActiveSelf());
    EXPECT_FALSE(boards[1]->Object().ActiveSelf());

    // Kept so that the first instance can be looked at after the controller has dropped it. It may
    // be read only until the next frame, when marked objects are destroyed.
    engine::SceneObject* first = &flow->level->Object();
    Profile().SetLevelNum(20);
    flow->NextLevel();
    EXPECT_EQ(flow->LevelSate, LevelSate::Drag1);
    ASSERT_NE(flow->level, nullptr);
    EXPECT_NE(dynamic_cast<DragLevel2*>(flow->level), nullptr);
    EXPECT_FALSE(screen->Guidefin1->ActiveSelf());
    EXPECT_TRUE(first->IsMarkedForDestruction());  // the previous instance goes

    Profile().SetLevelNum(11);
    flow->NextLevel();
    // The controller forgets the drag level at once, but its object is looked for under LevelPar
    // only after a frame has run.
    EXPECT_EQ(flow->level, nullptr);
    EXPECT_EQ(flow->LevelSate, LevelSate::Line);
    Frame();
    EXPECT_EQ(flow->LevelPar->Find("Drag20"), nullptr);
}

TEST_F(GameFlowTest, EntriesThatPlayNoBoard) {
    std::vector<Level_Config> table = DefaultTable();
    // Index 3 is level 4 and index 4 is level 5. An empty entry makes a drag level at indices 9
    // and 19, not here.
    table[3] = {};
    table[4] = LineLevel(5);
    Start(std::move(table), 3);
    ASSERT_EQ(flow->GameArIdx, 1);

    engine::ScopedLogCapture log;
    Profile().SetLevelNum(4);  // an empty entry: no board, the kind stays
    flow->NextLevel();
    EXPECT_FALSE(boards[0]->Object().ActiveSelf());
    EXPECT_FALSE(boards[1]->Object().ActiveSelf());
    EXPECT_EQ(flow->LevelSate, LevelSate::Line);
    EXPECT_EQ(flow->level, nullptr);

    Profile().SetLevelNum(5);  // five left pictures: neither line board
    flow->NextLevel();
    // The index still names the board of the last line level, so it does not tell whether a board
    // is showing; ActiveSelf does.
    EXPECT_EQ(flow->GameArIdx, 1);
    EXPECT_FALSE(boards[1]->Object().ActiveSelf());
    EXPECT_TRUE(log.Contains("5 left pictures"));
    EXPECT_TRUE(screen->Guidefin2->ActiveSelf());  // level 5's guide still shows
}

TEST_F(GameFlowTest, ATableTooShortForLevelsPastItsEndLoadsNothing) {
    engine::ScopedLogCapture log;
    // Level 3 is past the end of two entries, and random picks begin at the third, so there is
    // nothing to draw from. The game still enters play and becomes ready.
    Start({LineLevel(3), LineLevel(3)}, 3);
    EXPECT_TRUE(log.Contains("at least three"));
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    Frames(30);
    EXPECT_TRUE(flow->IsStageReady);
}

TEST_F(GameFlowTest, SuccessRunsOnceAndAdvancesTheLevelHalfASecondLater) {
    Start(DefaultTable(), 2);
    engine::ScopedLogCapture log;
    flow->GameSuccess();
    // The first call moves the game to the result state, which shuts out further verdicts until a
    // level is loaded or revived.
    flow->GameSuccess();
    flow->GameFail();  // ignored after a success
    EXPECT_FALSE(flow->isRestart);
    EXPECT_EQ(flow->GameState, GameState::Result);
    // 0.45 s is just short of the half second and the further 0.1 s makes 0.55 s, so the two
    // checks enclose the moment of the advance.
    Seconds(0.45f);
    EXPECT_EQ(Profile().LevelNum(), 2);
    EXPECT_TRUE(screen->Object().ActiveSelf());
    Seconds(0.1f);
    EXPECT_EQ(Profile().LevelNum(), 3);
    EXPECT_EQ(rt.Prefs().GetInt("LevelNum", 0), 3);
    EXPECT_FALSE(screen->Object().ActiveSelf());
    EXPECT_NE(popup->Find("SuccScreen"), nullptr);
    EXPECT_EQ(popup->ChildCount(), 1u);
    EXPECT_TRUE(log.Contains("Pass Level :2"));
    EXPECT_EQ(popup->Find("FailScreen"), nullptr);
    // Long enough for a second advance to show, had the repeated GameSuccess scheduled one.
    Seconds(3.f);
    EXPECT_EQ(Profile().LevelNum(), 3);

    flow->NextLevel();  // the success screen goes by the end of the frame
    EXPECT_EQ(flow->CurrentLevel, 3);
    Frame();
    EXPECT_EQ(popup->ChildCount(), 0u);
}

TEST_F(GameFlowTest, FailVibratesAndOpensTheFailScreenOneFrameLater) {
    Start(DefaultTable(), 2);
    // The count is shared by the whole process, so vibrations from earlier tests must be cleared
    // first.
    sdk::device::ResetVibrateCount();
    flow->GameFail();
    flow->GameFail();
    EXPECT_EQ(sdk::device::VibrateCount(), 1);
    EXPECT_EQ(Profile().LevelFailNew.Value(), 2);
    EXPECT_EQ(popup->Find("FailScreen"), nullptr);
    Frame();
    EXPECT_NE(popup->Find("FailScreen"), nullptr);
    EXPECT_FALSE(screen->Object().ActiveSelf());
    flow->GameSuccess();  // ignored in the result state
    // Twice the delay of an advance: the level staying at 2 shows that the late success scheduled
    // nothing.
    Seconds(1.f);
    EXPECT_EQ(Profile().LevelNum(), 2);
}

TEST_F(GameFlowTest, VerdictsAlsoActInTheHall) {
    Start(DefaultTable(), 2);
    flow->EnterHallState();
    EXPECT_EQ(flow->GameState, GameState::Hall);
    EXPECT_FALSE(screen->Object().ActiveSelf());
    // Only the result state was seen to block a verdict; being in the hall does not.
    flow->GameSuccess();
    EXPECT_EQ(flow->GameState, GameState::Result);
}

TEST_F(GameFlowTest, TheStageIsReadyTwoFramesAndAThirdOfASecondAfterAReload) {
    Start(DefaultTable(), 2);
    Seconds(1.f);
    ASSERT_TRUE(flow->IsStageReady);
    flow->Restart();
    EXPECT_FALSE(flow->IsStageReady);
    // At sixty frames a second a third of a second is 20 frames, so readiness is due at frame 22.
    // The checks at 18 and 22 enclose it.
    Frames(2 + 16);
    EXPECT_FALSE(flow->IsStageReady);
    Frames(4);
    EXPECT_TRUE(flow->IsStageReady);

    // A reload started while another waits is not marked ready by the older one.
    flow->Restart();
    Frames(10);
    flow->Restart();
    // The older reload would come due 22 frames after its own start, only 12 after this one.
    // Looking at 18 would catch it marking the stage ready too early.
    Frames(2 + 16);
    EXPECT_FALSE(flow->IsStageReady);
    Frames(4);
    EXPECT_TRUE(flow->IsStageReady);
}

TEST_F(GameFlowTest, TheDebugLevelOptionJumpsThere) {
    Start(DefaultTable(), 1);
    flow->SetDebugLevel(5);
    EXPECT_EQ(flow->Level, 5);
    EXPECT_EQ(Profile().LevelNum(), 5);
    EXPECT_EQ(flow->CurrentLevel, 5);
    EXPECT_EQ(flow->realLevel, 4);
    EXPECT_TRUE(screen->Guidefin2->ActiveSelf());
    EXPECT_FALSE(screen->Guidefin->ActiveSelf());

    engine::ScopedLogCapture log;
    flow->SetDebugLevel(0);  // below the first level: entry 0 rather than no entry at all
    // Level 0 less one would be index -1, outside the table, so the index is held at 0.
    EXPECT_EQ(flow->realLevel, 0);
    EXPECT_TRUE(log.Contains("below 1"));
}

TEST_F(GameFlowTest, ASkipPassesTheLevelInPlayAndTheLastLevelStaysTheLast) {
    Start(DefaultTable(), 4);
    constexpr int kLast = std::numeric_limits<int>::max();
    struct Case {
        int level;
        int after;
    };
    for (const Case c : {Case{4, 5}, Case{kLast, kLast}}) {
        SCOPED_TRACE(c.level);
        Profile().SetLevelNum(c.level);
        // Loads the level just written to the profile, so that it is the level in play when
        // SkipLevel compares its argument.
        flow->Restart();
        flow->SkipLevel(c.level - 1);  // a late skip of a level already left does nothing
        EXPECT_EQ(Profile().LevelNum(), c.level);
        // For the largest int, adding one would overflow; the level stays where it is and is
        // played again.
        flow->SkipLevel(c.level);
        EXPECT_EQ(Profile().LevelNum(), c.after);
        EXPECT_EQ(rt.Prefs().GetInt("LevelNum", 0), c.after);
        EXPECT_EQ(flow->CurrentLevel, c.after);
        EXPECT_EQ(flow->GameState, GameState::Gaming);
    }
}

TEST_F(GameFlowTest, AStartPaysWhatThePassBeforeItStillOwed) {
    // Written before Start, because the profile reads the stored values when it is first made.
    rt.Prefs().SetInt("Coins", 5);
    rt.Prefs().SetInt("PendingReward", GamePlay::kPassReward);
    Start(DefaultTable(), 2);
    EXPECT_EQ(Profile().Coins.Value(), 5 + GamePlay::kPassReward);
    EXPECT_EQ(rt.Prefs().GetInt("Coins"), 5 + GamePlay::kPassReward);
    // Paying clears the debt as well; a debt left standing would be paid again at the next start.
    EXPECT_EQ(Profile().PendingReward(), 0);
    EXPECT_EQ(Profile().LevelNum(), 2);
}

TEST_F(GameFlowTest, CoinRewardOpensOnTopAndClosingGoesOn) {
    Start(DefaultTable(), 2);
    {
        engine::ScopedLogCapture log;
        // No such scene is registered yet. The main scene's objects must stay active, or the
        // player would be left with nothing on screen.
        flow->ShowCoinReward();
        EXPECT_TRUE(log.Contains("\"CoinReward\" is not registered"));
        EXPECT_TRUE(manager->Object().ActiveSelf());
    }
    rt.Scenes().RegisterScene("CoinReward",
                              [](engine::Scene&) { engine::SceneObject::Create("CoinRewardPanel"); });
    flow->ShowCoinReward();
    EXPECT_NE(rt.Scenes().GetScene("CoinReward"), nullptr);
    EXPECT_FALSE(manager->Object().ActiveSelf());
    // Changed while the reward is open, so that the check after closing shows a fresh load from
    // the profile rather than a return to level 2.
    Profile().SetLevelNum(3);
    flow->CloseCoinReward();
    EXPECT_TRUE(manager->Object().ActiveSelf());
    EXPECT_EQ(flow->CurrentLevel, 3);
    Frame();
    EXPECT_EQ(rt.Scenes().GetScene("CoinReward"), nullptr);
    EXPECT_EQ(rt.Scenes().FindObject("/CoinRewardPanel"), nullptr);
}

TEST_F(GameFlowTest, ASecondControllerDestroysItself) {
    Start(DefaultTable(), 2);
    auto& second = engine::SceneObject::Create("GamePlay2");
    second.AddComponent<GamePlay>();
    EXPECT_EQ(GamePlay::Instance, flow);
    EXPECT_TRUE(second.IsMarkedForDestruction());
    // Checked again after the frame, because destroying the duplicate must not clear the Instance
    // that belongs to the first.
    Frame();
    EXPECT_EQ(GamePlay::Instance, flow);
}

TEST_F(GameFlowTest, WakingSetsTheVolumeFromTheSoundSetting) {
    rt.Prefs().SetInt("SoundEnable", 0);
    Start(DefaultTable(), 2);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.f);
}

TEST_F(GameFlowTest, ReportsFirstStartsAndFailuresOncePerLevel) {
    // Installing null puts the local service in place, which the cast below relies on.
    sdk::analytics::Install(nullptr);
    auto* service = dynamic_cast<sdk::analytics::LocalAnalytics*>(&sdk::analytics::Service());
    ASSERT_NE(service, nullptr);
    {
        // The wrapper has to exist before Start, whose first frame already sends events to be
        // counted.
        engine::BuildScope build(rt);
        engine::SceneObject::Create("Analytics").AddComponent<GAWrapper>();
    }
    // In total three starts of level 2, one from Start and two from Restart, and two failures.
    Start(DefaultTable(), 2);
    flow->GameFail();
    Frames(2);
    flow->Restart();
    flow->GameFail();
    Frames(2);
    flow->Restart();

    auto count = [service](const std::string& kind, const std::string& text) {
        int n = 0;
        for (const engine::Json& event : service->Events()) {
            if (event.value("kind", "") != kind) continue;
            // Joins an event into one text to compare. Status "start", an empty event and the
            // names game, level and 2 give "start::game:level:2"; a missing field counts as empty.
            std::string joined = event.value("status", "") + ":" + event.value("event", "");
            if (event.contains("names"))
                for (const auto& name : event["names"]) joined.append(":").append(name.get<std::string>());
            n += joined == text ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(count("design", ":homepage:enter"), 1);
    EXPECT_EQ(count("progression", "start::game:level:2"), 3);
    EXPECT_EQ(count("progression", "start::game:times:2"), 3);
    // The people figure counts a level's first start only, while level and times rise with each
    // one. Failures below follow the same rule.
    EXPECT_EQ(count("progression", "start::game:people:2"), 1);
    EXPECT_EQ(count("progression", "fail::game:times:2"), 2);
    EXPECT_EQ(count("progression", "fail::game:people:2"), 1);
    EXPECT_EQ(count("progression", "fail::game:level:2"), 2);
    sdk::analytics::Install(nullptr);
}

}  // namespace
}  // namespace boardtest
