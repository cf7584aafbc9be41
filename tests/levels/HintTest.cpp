/*
 * Checks the hint on line levels: which pair it picks, where its line and finger go, and what ends
 * it. SetUp builds level 2, the tests link pairs by dragging, and ShowHint then looks for the
 * first left cell without its right partner. The hinted pair is kept in contral->HintIdx, with -1
 * for none, and the button's visibility follows on a later frame, so several tests run a frame
 * before reading it.
 */
#include <gtest/gtest.h>

#include "levels/DragBoardScene.h"

namespace boardtest {
namespace {

class HintTest : public DragBoardScene {
protected:
    // Level 2: a shuffled 3-pair line board.
    void SetUp() override {
        BuildAll(DefaultTable(), 2);
        Frames(2);
        ASSERT_EQ(flow->LevelSate, LevelSate::Line);
    }
    engine::LineRenderer& Line() { return *hint->Object().GetComponent<engine::LineRenderer>(); }
    bool ButtonShown() const { return screen->Hint->ActiveSelf(); }
    engine::Vec3 FingerAt() const { return hint->Finger->Transform().Position(); }
};

TEST_F(HintTest, TheFirstOpenPairIsJoinedAHundredUnitsInFromEachCell) {
    EXPECT_TRUE(ButtonShown());
    EXPECT_FLOAT_EQ(Line().startWidth, 8.f);
    // With pairs 0 and 1 linked, pair 2 is the one left open, so the expected hint does not depend
    // on the shuffle.
    Connect(0, 0);
    Connect(1, 1);
    hint->ShowHint();
    EXPECT_EQ(contral->HintIdx, 2);
    EXPECT_EQ(hint->bases[0], Cell(true, 2));
    EXPECT_EQ(hint->bases[1], Cell(false, 2));
    // The line stops short of both cell centres, towards the middle. For centres at x 200 and 520
    // it would run from 300 to 420.
    const engine::Vec2 leftIn = At(Cell(true, 2)) + engine::Vec2{100.f, 0.f};
    const engine::Vec2 rightIn = At(Cell(false, 2)) - engine::Vec2{100.f, 0.f};
    EXPECT_EQ(hint->v3.XY(), leftIn);
    EXPECT_EQ(hint->v4.XY(), rightIn);
    EXPECT_EQ(Line().GetPosition(0), engine::Vec3(leftIn, 1.f));
    EXPECT_EQ(Line().GetPosition(1), engine::Vec3(rightIn, 1.f));
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(hint->Finger->ActiveSelf());
    EXPECT_EQ(FingerAt(), hint->v3);

    // Back and forth, a second each way, over and over.
    Seconds(1.f);
    EXPECT_EQ(FingerAt(), hint->v4);
    Seconds(1.f);
    EXPECT_EQ(FingerAt(), hint->v3);
    Seconds(1.f);
    EXPECT_EQ(FingerAt(), hint->v4);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(HintTest, AReloadThatLaysTheBoardOutAnewEndsTheHintAndOffersTheButtonAgain) {
    hint->ShowHint();
    ASSERT_TRUE(hint->IsShowing());
    flow->Restart();  // the reset button's reload: the board is shuffled again
    Frame();
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_EQ(contral->HintIdx, -1);
    // Two equal end points give a line of no length, so nothing is drawn even though the renderer
    // still has its points.
    EXPECT_EQ(Line().GetPosition(0), Line().GetPosition(1)) << "no line to the old cells";
    EXPECT_TRUE(ButtonShown());
}

TEST_F(HintTest, OnlyLinkingTheHintedPairRightlyEndsTheHint) {
    Connect(0, 0);
    Connect(1, 1);
    hint->ShowHint();
    // The hinted left cell to another pair's right cell: still shown.
    Connect(2, 0);
    EXPECT_EQ(contral->HintIdx, 2);
    EXPECT_TRUE(hint->Finger->ActiveSelf());
    Frame();
    EXPECT_FALSE(ButtonShown());

    Connect(2, 2);
    EXPECT_EQ(contral->HintIdx, -1);
    EXPECT_FALSE(hint->Finger->ActiveSelf());
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(Line().GetPosition(0), engine::Vec3::Zero());
    EXPECT_EQ(Line().GetPosition(1), engine::Vec3::Zero());
    // The finger's place is compared across half a second to show that its movement has stopped,
    // not just that it is hidden.
    const engine::Vec3 stopped = FingerAt();
    Seconds(0.5f);
    EXPECT_EQ(FingerAt(), stopped);
    EXPECT_EQ(flow->GameState, GameState::Gaming);  // pair 0 was unlinked by the wrong line
}

TEST_F(HintTest, AWrongLineOnTheFirstLeftCellMakesItsPairTheHintedOne) {
    // This is the first cell of the list, whose pair depends on the shuffle. Its partner index
    // plus one, modulo 3, is a wrong one for any pair: 2 becomes 0.
    BaseImage* first = Board().left[0];
    Connect(first->idx, (first->idx + 1) % 3);
    hint->ShowHint();
    EXPECT_EQ(contral->HintIdx, first->idx);
    EXPECT_EQ(hint->bases[0], first);
}

TEST_F(HintTest, WithEveryPairRightNothingIsShownAndTheButtonComesBack) {
    for (int pair = 0; pair < 3; ++pair) Connect(pair, pair);
    // The full board is already judged, so ShowHint finds no open pair and has to leave the hint
    // off.
    ASSERT_EQ(flow->GameState, GameState::Result);
    hint->ShowHint();
    EXPECT_EQ(contral->HintIdx, -1);
    EXPECT_FALSE(hint->Finger->ActiveSelf());
    EXPECT_EQ(Line().GetPosition(0), Line().GetPosition(1));
    Frame();
    EXPECT_TRUE(ButtonShown());
}

TEST_F(HintTest, TheButtonIsOfferedOnLineLevelsOnly) {
    // The kind is changed directly, without loading a level, so the button must follow the flow's
    // present value frame by frame.
    flow->LevelSate = LevelSate::Drag2;
    Frame();
    EXPECT_FALSE(ButtonShown());
    flow->LevelSate = LevelSate::Line;
    Frame();
    EXPECT_TRUE(ButtonShown());
}

}  // namespace
}  // namespace boardtest
