/*
 * Plays line boards through the pointer and checks how links, selection, line colours and the game
 * state change together. The fixtures load level 2 for a shuffled board and level 1 for the fixed,
 * guided one, and Connect finds cells by pair index so that shuffling does not matter. A link is
 * recorded on both cells and on the line, so the tests look at all three. The board is judged when
 * its last free line is drawn, which is why many tests draw two lines, check, and then draw the
 * third. Two further tests use GameArea without the scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "levels/LineBoardScene.h"

namespace boardtest {
namespace {

class LineBoardTest : public LineBoardScene {
protected:
    // Level 2: a shuffled 3-pair board.
    void SetUp() override {
        // Level 2 is table entry 1, which has three pairs; entry 2 would bring up the 4-pair
        // board.
        Build(DefaultTable(), 2);
        Frame();
        // A failed ASSERT in SetUp keeps the test body from running, so the bodies may rely on
        // this state and on Board() being the 3-pair board.
        ASSERT_EQ(flow->GameState, GameState::Gaming);
        ASSERT_EQ(flow->GameArIdx, 0);
    }
    // Null while the left cell has no link, so it is to be dereferenced only after a Connect on
    // that cell.
    UILineRenderer* LineOf(int leftIdx) { return Cell(true, leftIdx)->uiline; }
};

TEST_F(LineBoardTest, DraggingFromLeftToRightConnects) {
    BaseImage* left = Cell(true, 1);
    BaseImage* right = Cell(false, 1);
    Frame(true, At(left));
    Frame(true, At(right));
    Frame(false, At(right));
    UILineRenderer* line = left->uiline;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(right->uiline, line);
    EXPECT_TRUE(line->IsUsed);
    EXPECT_EQ(line->baseimg[0], left);
    EXPECT_EQ(line->baseimg[1], right);
    // The ends are the cell centres as At gives them, and not wherever the finger happened to
    // touch; z is 1 for both.
    EXPECT_EQ(line->v1, (engine::Vec3{At(left), 1.f}));
    EXPECT_EQ(line->v2, (engine::Vec3{At(right), 1.f}));
    EXPECT_EQ(contral->select, nullptr);
    EXPECT_EQ(flow->GameState, GameState::Gaming);  // not judged before the last line
    // The renderer is compared after one more frame, which gives the line time to pass its end
    // points on.
    Frame();
    EXPECT_EQ(line->lineRenderer->GetPosition(1), line->v2);
}

TEST_F(LineBoardTest, TappingOneCellThenOneOfTheOtherSideConnects) {
    BaseImage* left = Cell(true, 0);
    // Deliberately not the partner of pair 0: linking does not ask whether the pair is right, as
    // that is judged when the board is full.
    BaseImage* right = Cell(false, 2);
    Tap(At(left));
    EXPECT_EQ(contral->select, left);
    EXPECT_TRUE(FrameShown(left));
    EXPECT_FLOAT_EQ(BgAlpha(left), 1.f);
    Tap(At(right));
    ASSERT_NE(left->uiline, nullptr);
    EXPECT_EQ(left->uiline, right->uiline);
    EXPECT_EQ(left->uiline->baseimg[0], left);
    EXPECT_EQ(contral->select, nullptr);
}

TEST_F(LineBoardTest, ReleasingOverEmptySpaceDropsTheLineAndKeepsTheStartSelected) {
    BaseImage* left = Cell(true, 0);
    Frame(true, At(left));
    Frame(true, {360.f, 100.f});
    EXPECT_EQ(contral->uil->v2, (engine::Vec3{360.f, 100.f, 1.f}));  // follows the finger
    Frame(false, {360.f, 100.f});
    // A dropped line goes back to zero at both ends and stays unused, so it can serve for the next
    // drawing. The selection survives, which allows the link to be finished with a tap.
    EXPECT_EQ(contral->uil->v1, engine::Vec3::Zero());
    EXPECT_EQ(contral->uil->v2, engine::Vec3::Zero());
    EXPECT_FALSE(contral->uil->IsUsed);
    EXPECT_EQ(left->uiline, nullptr);
    EXPECT_EQ(contral->select, left);
    EXPECT_TRUE(FrameShown(left));
    EXPECT_FALSE(contral->isTexture);
}

// A touch the device cancels (a system gesture, a call) calls the line off wherever the finger was.
TEST_F(LineBoardTest, ACancelledTouchLinksNothingAndLeavesNothingSelected) {
    struct Case {
        const char* name;
        bool tapFirst;  // a cell of the left side was selected by a tap before
        bool overPartner;
    };
    const Case cases[] = {{"drawn onto a partner", false, true},
                          {"drawn to empty space", false, false},
                          {"drawn from a tapped cell", true, true}};
    // The three cases share one scene, so each must leave the board without links for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseImage* left = Cell(true, 0);
        BaseImage* right = Cell(false, 1);
        if (c.tapFirst) Tap(At(Cell(true, 2)));
        Frame(true, At(left));
        const engine::Vec2 to = c.overPartner ? At(right) : engine::Vec2{360.f, 100.f};
        Frame(true, to);
        // Has to come before the frame with the pointer up. Without it, that release over right 1
        // would link the two cells.
        rt.Input().CancelPress();
        Frame(false, to);
        for (UILineRenderer* line : Board().uILines) {
            EXPECT_FALSE(line->IsUsed);
            EXPECT_EQ(line->v1, engine::Vec3::Zero());
        }
        EXPECT_EQ(left->uiline, nullptr);
        EXPECT_EQ(right->uiline, nullptr);
        EXPECT_EQ(contral->select, nullptr);
        EXPECT_FALSE(contral->isTexture);
        EXPECT_FALSE(FrameShown(left));
        // A tap on a partner afterwards links nothing either.
        Tap(to);
        EXPECT_EQ(right->uiline, nullptr);
        Tap({360.f, 100.f});
    }
}

TEST_F(LineBoardTest, PressingALinkedCellFreesItsLineAtBothEnds) {
    Connect(0, 0);
    BaseImage* left = Cell(true, 0);
    BaseImage* oldPartner = Cell(false, 0);
    UILineRenderer* line = left->uiline;
    // The pointer is still down during the checks below: the old link is freed by the press
    // itself, not by the release.
    Frame(true, At(left));
    EXPECT_EQ(left->uiline, nullptr);
    EXPECT_EQ(oldPartner->uiline, nullptr);
    EXPECT_FALSE(FrameShown(oldPartner));
    EXPECT_FLOAT_EQ(BgAlpha(oldPartner), 0.f);
    EXPECT_FALSE(line->IsUsed);
    EXPECT_TRUE(contral->isTexture);
    EXPECT_EQ(contral->uil->v1, (engine::Vec3{At(left), 1.f}));  // a new drawing starts from it
    Frame(true, At(Cell(false, 1)));
    Frame(false, At(Cell(false, 1)));
    EXPECT_EQ(left->uiline, Cell(false, 1)->uiline);
}

TEST_F(LineBoardTest, EndingOnALinkedCellRelinksIt) {
    Connect(0, 0);
    BaseImage* formerPartner = Cell(true, 0);
    // Ends on right 0, which already belongs to left 0. Its old line is freed and a line from left
    // 1 takes its place, so the count of used lines stays at 1.
    Connect(1, 0);
    BaseImage* target = Cell(false, 0);
    EXPECT_EQ(formerPartner->uiline, nullptr);
    ASSERT_NE(target->uiline, nullptr);
    EXPECT_EQ(target->uiline, Cell(true, 1)->uiline);
    int used = 0;
    for (UILineRenderer* line : Board().uILines) used += line->IsUsed ? 1 : 0;
    EXPECT_EQ(used, 1);
}

TEST_F(LineBoardTest, DraggingToACellOfTheSameSideSelectsItWithoutALine) {
    BaseImage* first = Cell(true, 0);
    BaseImage* second = Cell(true, 1);
    // Two cells of one side cannot form a pair, so the release moves the selection from the first
    // to the second.
    Drag(At(first), At(second));
    EXPECT_EQ(first->uiline, nullptr);
    EXPECT_EQ(second->uiline, nullptr);
    EXPECT_EQ(contral->select, second);
    EXPECT_FALSE(FrameShown(first));
    EXPECT_TRUE(FrameShown(second));
    for (UILineRenderer* line : Board().uILines) EXPECT_FALSE(line->IsUsed);
}

TEST_F(LineBoardTest, AWrongLineTurnsRedAndFailsOnlyWhenTheLastLineIsDrawn) {
    const int levelBefore = GGame::Game::User().LevelNum();
    Connect(0, 0);
    // A wrong link as the second of three: the state stays Gaming and the line keeps its colour,
    // so the player gets no early hint.
    Connect(1, 2);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    for (UILineRenderer* line : Board().uILines) EXPECT_EQ(line->lineRenderer->startColor, kLineColor);
    Connect(2, 1);
    EXPECT_EQ(flow->GameState, GameState::Result);
    EXPECT_FALSE(contral->success);
    EXPECT_EQ(LineOf(0)->lineRenderer->startColor, kLineColor);
    EXPECT_EQ(LineOf(1)->lineRenderer->startColor, engine::Color::Red());
    EXPECT_EQ(LineOf(2)->lineRenderer->endColor, engine::Color::Red());
    EXPECT_TRUE(flow->isRestart);
    // Gives the failure screen 60 frames to appear; the level number must not have moved in that
    // time.
    Seconds(1.f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), levelBefore);
    EXPECT_NE(popup->Find("FailScreen"), nullptr);
}

TEST_F(LineBoardTest, NoInputIsHandledInTheResultState) {
    // Sets the state by hand, without drawing the three lines, so the board is still empty and a
    // link or selection made by the input below would show.
    flow->GameState = GameState::Result;
    BaseImage* left = Cell(true, 0);
    Connect(0, 0);
    Tap(At(left));
    EXPECT_EQ(left->uiline, nullptr);
    EXPECT_EQ(contral->select, nullptr);
    EXPECT_FALSE(contral->isTexture);
    EXPECT_FALSE(FrameShown(left));
}

TEST_F(LineBoardTest, AfterAReviveCorrectingTheBoardSucceeds) {
    Connect(0, 1);
    Connect(1, 0);
    Connect(2, 2);
    ASSERT_EQ(flow->GameState, GameState::Result);
    Frames(2);
    flow->Revive();
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_TRUE(Cell(true, 0)->uiline->IsUsed);  // the board stays as it was

    Connect(0, 0);  // frees both wrong lines' ends at 0 and at right 0
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    // The third line completes the board again, and this time all pairs are right.
    Connect(1, 1);
    EXPECT_EQ(flow->GameState, GameState::Result);
    EXPECT_TRUE(contral->success);
    // After 36 frames the stored level number has gone from 2 to 3.
    Seconds(0.6f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 3);
}

TEST_F(LineBoardTest, ALineFreedAfterAReviveIsDrawnAgainInItsNormalColour) {
    Connect(0, 1);
    Connect(1, 0);
    Connect(2, 2);
    ASSERT_EQ(LineOf(0)->lineRenderer->startColor, engine::Color::Red());
    Frames(2);
    flow->Revive();
    // All three lines were in use and 2-2 still holds one, so the new line must be one of the two
    // that had turned red. It has to drop the red when it is reused.
    Connect(0, 0);  // frees both red lines; the right pair is drawn on one of them
    EXPECT_EQ(LineOf(0)->lineRenderer->startColor, kLineColor);
    EXPECT_EQ(LineOf(0)->lineRenderer->endColor, kLineColor);
    Connect(1, 1);
    for (UILineRenderer* line : Board().uILines) EXPECT_EQ(line->lineRenderer->startColor, kLineColor);
}

// Goes through three ways of loading a level with a cell still selected. A selection carried over
// would point at the attempt before and link to the first cell tapped on the other side.
TEST_F(LineBoardTest, EveryLoadForgetsTheSelectionOfTheAttemptBefore) {
    struct Load {
        const char* name;
        std::function<void()> run;
    };
    const Load loads[] = {
        {"restart", [this] { flow->Restart(); }},
        {"hall and back",
         [this] {
             flow->EnterHallState();
             Frame();
             flow->Restart();
         }},
        {"next level", [this] { flow->NextLevel(); }},
    };
    // Cell and Board() are called afresh after each load, because the load may have reshuffled the
    // cells or switched boards.
    for (const Load& load : loads) {
        Tap(At(Cell(true, 0)));
        ASSERT_NE(contral->select, nullptr) << load.name;
        load.run();
        Frame();
        EXPECT_EQ(contral->select, nullptr) << load.name;
        for (BaseImage* cell : Board().left) EXPECT_FALSE(FrameShown(cell)) << load.name;
        // A tap on the other side only selects: it links to nothing left over.
        BaseImage* right = Cell(false, 1);
        Tap(At(right));
        EXPECT_EQ(right->uiline, nullptr) << load.name;
        EXPECT_EQ(contral->select, right) << load.name;
        // Clears the selected right cell. Otherwise the next round's tap on a left cell would link
        // to it and not select, and the ASSERT above would stop the test.
        flow->Restart();
    }
}

TEST_F(LineBoardTest, RestartGivesLinesTheirColourAndClearsLinks) {
    Connect(0, 1);
    Connect(1, 0);
    Connect(2, 2);
    ASSERT_EQ(flow->GameState, GameState::Result);
    // No frame runs after this call, so colours, links and frames have to be reset by the time
    // Restart returns.
    flow->Restart();
    for (UILineRenderer* line : Board().uILines) {
        EXPECT_EQ(line->lineRenderer->startColor, kLineColor);
        EXPECT_FALSE(line->IsUsed);
    }
    for (BaseImage* cell : Board().left) {
        EXPECT_EQ(cell->uiline, nullptr);
        EXPECT_FALSE(FrameShown(cell));
    }
}

TEST_F(LineBoardTest, AnimatorIndexIsTheFirstLeftCellNotRightlyLinked) {
    const std::vector<BaseImage*>& left = Board().left;
    EXPECT_EQ(contral->GetAnimatorIdx(), left[0]->idx + 1);
    // If left[0] shows pair 2, this draws 2-0. The first cell is linked but wrongly, so the index
    // stays 3, which is idx + 1.
    Connect(left[0]->idx, (left[0]->idx + 1) % 3);  // a wrong line on the first cell
    EXPECT_EQ(contral->GetAnimatorIdx(), left[0]->idx + 1);
    // Redrawing replaces the wrong line, so one line is in use. The first cell is now right and
    // the index moves to the second in list order, whatever pair that shows.
    Connect(left[0]->idx, left[0]->idx);
    EXPECT_EQ(contral->GetAnimatorIdx(), left[1]->idx + 1);
}

TEST_F(LineBoardTest, SelectionRefreshHighlightsTheSelectedAndLinkedCells) {
    Connect(0, 0);
    Tap(At(Cell(true, 1)));
    EXPECT_TRUE(FrameShown(Cell(true, 1)));
    // Comparing the whole colour also shows that highlighting changes the alpha and leaves red,
    // green and blue alone.
    EXPECT_EQ(Cell(true, 1)->image_bg->GetColor(), kCellColor);  // the start colour at alpha 1
    EXPECT_TRUE(FrameShown(Cell(true, 0)));
    EXPECT_TRUE(FrameShown(Cell(false, 0)));
    EXPECT_FALSE(FrameShown(Cell(true, 2)));
    EXPECT_FLOAT_EQ(BgAlpha(Cell(false, 2)), 0.f);
}

// Level 1 differs from the other levels in having a fixed layout and a guide that points at the
// next pair to draw.
class LevelOneTest : public LineBoardScene {
protected:
    void SetUp() override {
        Build(DefaultTable(), 1);
        Frame();
    }
    // Returns the pair numbers from top to bottom. The side must be "Left" or "Right", the column
    // names given by BuildBoard.
    std::vector<int> Pictures(const char* side) {
        std::vector<int> out;
        for (BaseImage* cell : ScreenOrder(*boards[0]->Object().Find(side))) out.push_back(cell->idx);
        return out;
    }
};

TEST_F(LevelOneTest, FixedLayoutIsAppliedOnceAndKept) {
    EXPECT_EQ(Pictures("Left"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Pictures("Right"), (std::vector<int>{2, 0, 1}));
    EXPECT_FALSE(boards[0]->isFist);
    // The list order is untouched by the layout: right[0] still shows picture 0 although the
    // column reads 2, 0, 1 on screen.
    EXPECT_EQ(boards[0]->right[0]->image->sprite->name, "e0R0");
    // Two restarts show that the layout is not applied a second time on top of itself, which would
    // change the 2, 0, 1 order.
    flow->Restart();
    flow->Restart();
    EXPECT_EQ(Pictures("Right"), (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(screen->Guidefin->ActiveSelf());
}

TEST_F(LevelOneTest, ConnectingTheGuidedPairMovesTheGuideOn) {
    EXPECT_EQ(guide->GetInteger("Guide"), 1);
    // Pair 0 is still open, so the guide stays at 1, the value that stands for idx 0.
    Connect(1, 1);  // not the guided pair
    EXPECT_EQ(guide->GetInteger("Guide"), 1);
    Connect(0, 0);
    EXPECT_EQ(guide->GetInteger("Guide"), 3);  // pair 1 is already right: the next open one is pair 2
    Connect(2, 2);
    EXPECT_FALSE(screen->Guidefin->ActiveSelf());  // hidden when the board is judged
    EXPECT_EQ(flow->GameState, GameState::Result);
}

// Works on a bare GameArea with its own runtime, three cells on the left and two on the right, to
// see how init treats lists of unequal length.
TEST(GameAreaTest, ABoardWithFewerCellsThanPicturesShowsWhatFits) {
    engine::Runtime rt;
    auto& boardObject = engine::SceneObject::Create("Board");
    auto& board = boardObject.AddComponent<GameArea>();
    // The level stores pointers into this vector, so it is sized once and must not grow. Sprites 0
    // to 2 are left pictures, 3 to 5 right ones.
    std::vector<engine::Sprite> sprites(6);
    Level_Config level;
    level.LevelConfig.emplace_back();
    for (int i = 0; i < 3; ++i) {
        level.LevelConfig[0].Sp_Left.push_back(&sprites[static_cast<size_t>(i)]);
        level.LevelConfig[0].Sp_Right.push_back(&sprites[static_cast<size_t>(i + 3)]);
    }
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < (side == 0 ? 3 : 2); ++i) {
            auto& cellObject = engine::SceneObject::Create("Cell", &boardObject);
            auto& cell = cellObject.AddComponent<BaseImage>();
            cell.image = &cellObject.AddComponent<engine::Image>();
            (side == 0 ? board.left : board.right).push_back(&cell);
        }
    }
    engine::ScopedLogCapture log;
    board.init(level, true);
    EXPECT_EQ(board.right[0]->image->sprite, &sprites[3]);
    // Sprite 5 has no cell left and is not shown. The pictures lie in list order here, so they can
    // be checked by index.
    EXPECT_EQ(board.right[1]->image->sprite, &sprites[4]);
    EXPECT_EQ(board.left[2]->idx, 2);

    // Fewer pictures than cells: the cells without one are left as they were, and it is logged.
    level.LevelConfig[0].Sp_Left.pop_back();
    board.init(level, true);
    EXPECT_TRUE(log.Contains("2 left pictures for 3 cells"));
    EXPECT_EQ(board.left[1]->image->sprite, &sprites[1]);
}

TEST(GameAreaTest, ShuffleDrawsFromTheWholeArray) {
    engine::Runtime rt;
    // A fixed seed makes the 27000 rounds repeatable, so the tolerance below cannot fail by chance
    // from run to run.
    engine::Random::InitState(1);
    std::vector<BaseImage*> cells;
    // Owns the cells while the other vectors hold plain pointers. The cells are never put in a
    // scene, as only their order counts.
    std::vector<std::unique_ptr<BaseImage>> owned;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(std::make_unique<BaseImage>());
        cells.push_back(owned.back().get());
    }
    std::map<std::vector<BaseImage*>, int> seen;
    for (int round = 0; round < 27000; ++round) {
        // Each round starts from the same order; shuffling the previous result further would hide
        // the bias that is measured here.
        std::vector<BaseImage*> copy = cells;
        GameArea::RandomImage(copy);
        seen[copy] += 1;
    }
    EXPECT_EQ(seen.size(), 6u);
    // Whole-range swaps are not uniform: 4 of the 27 equally likely draws give the identity.
    EXPECT_NEAR(seen[cells] / 27000.0, 4.0 / 27.0, 0.008);
}

}  // namespace
}  // namespace boardtest
