// Dragging cards: the carried card follows the finger, drops where the rules take it under the finger,
// and goes back from anywhere else.
#include "PokerBoard.h"

namespace solitairetest {
namespace {

// Where the finger lets go, and where the dragged card should then lie.
struct Target {
    // Nowhere is the default, so a case with {} as its target lets go over an empty spot and index
    // is not used.
    enum Kind { Column, Pile, Nowhere } kind = Nowhere;
    int index = 0;  // 1-based
};

// One drag on a laid-out board. Columns and finals are listed from the first place on, and dragged
// names the card by suit sign and value, such as "-9".
struct DropCase {
    const char* name;
    std::vector<std::vector<Face>> columns;
    std::vector<Face> finals;
    const char* dragged;
    Target to;
    bool moves;  // false: everything stays as it was
};

// GoogleTest finds this overload by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const DropCase& drop, std::ostream* out) {
    *out << drop.name;
}

class DropTest : public PokerBoard, public ::testing::WithParamInterface<DropCase> {};
class DragTest : public PokerBoard {};

// The result becomes part of the test's name, so case names must be unique and made of letters and
// digits.
std::string CaseName(const ::testing::TestParamInfo<DropCase>& param) {
    return param.param.name;
}

TEST_P(DropTest, ADropPlaysTheCardWhereTheFingerLetsGoOrPutsItBack) {
    const DropCase& drop = GetParam();
    Build();
    Lay(drop.columns, drop.finals);
    PokerBase& card = Find(drop.dragged);
    // Taken after Lay and before the drag, so a refused drop can be compared with the whole board
    // and not just the dragged card.
    const BoardSnapshot before = CaptureBoard(*board);
    // Targets count from 1 and the spot helpers from 0, hence the - 1. The last point lies away
    // from the columns and piles.
    const engine::Vec2 to = drop.to.kind == Target::Column ? ColumnSpot(drop.to.index - 1)
                            : drop.to.kind == Target::Pile ? PileSpot(drop.to.index - 1)
                                                           : engine::Vec2{360.f, 1250.f};
    DragAt(Grip(card), to);
    if (!drop.moves) {
        EXPECT_EQ(CaptureBoard(*board), before);
        EXPECT_EQ(board->Moves(), 0);
    } else if (drop.to.kind == Target::Pile) {
        EXPECT_EQ(Pile(drop.to.index - 1).back(), &card);
        // A card on a pile sits exactly at the pile's origin, so nothing of the drag offset may
        // remain.
        EXPECT_EQ(card.Object().Transform().anchoredPosition, (engine::Vec2{0.f, 0.f}));
        EXPECT_EQ(board->Moves(), 1);
    } else {
        // Both x and y of a card count from 1, so y - 1 is its place in the column's list. Moving
        // a run still counts as one move.
        EXPECT_EQ(card.x, drop.to.index);
        EXPECT_EQ(Column(drop.to.index - 1)[static_cast<size_t>(card.y - 1)], &card);
        EXPECT_EQ(board->Moves(), 1);
    }
    // Holds for accepted and refused drops alike: nothing may stay marked as carried or be left on
    // the drag layer.
    EXPECT_FALSE(card.carried);
    EXPECT_EQ(dragLayer->ChildCount(), 0u);
    ExpectListsMatchContainers();
}

// Most cases come in pairs that differ in one thing. The 9 with the 8 on it goes onto the 10 in
// column 3 but not onto the 3 in column 2; the 3 goes onto the pile holding the 2 of its suit but
// not onto the other suit's 5. The covered 3 is refused although its pile would take it, because a
// pile accepts a single card. A third value of false in a face means the card lies closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    ::testing::Values(
        DropCase{"ARunOntoAColumnThatTakesIt",
                 {{kClosed, {'-', 9}, {'+', 8}}, {{'+', 3}}, {{'*', 10}}},
                 {},
                 "-9",
                 {Target::Column, 3},
                 true},
        DropCase{"OntoAColumnThatDoesNotTakeItGoesBack",
                 {{kClosed, {'-', 9}, {'+', 8}}, {{'+', 3}}, {{'*', 10}}},
                 {},
                 "-9",
                 {Target::Column, 2},
                 false},
        // A tap would take the first column that accepts: the drop takes the one under the finger.
        DropCase{"TheAcceptingColumnUnderTheFinger",
                 {{{'-', 6}}, {{'*', 7}}, {{'+', 7}}},
                 {},
                 "-6",
                 {Target::Column, 3},
                 true},
        DropCase{
            "AThirteenOntoAnEmptyColumn", {{kClosed, {'+', 13}}, {}}, {}, "+13", {Target::Column, 2}, true},
        DropCase{
            "BackOntoItsOwnColumnStays", {{kClosed, {'+', 13}}, {}}, {}, "+13", {Target::Column, 1}, false},
        DropCase{"AnAceOntoTheEmptyPileUnderTheFinger", {{{'*', 1}}}, {}, "*1", {Target::Pile, 3}, true},
        DropCase{
            "TheNextOfItsSuitOntoItsPile", {{{'+', 3}}}, {{'/', 5}, {'+', 2}}, "+3", {Target::Pile, 2}, true},
        DropCase{"OntoAnotherSuitsPileGoesBack",
                 {{{'+', 3}}},
                 {{'/', 5}, {'+', 2}},
                 "+3",
                 {Target::Pile, 1},
                 false},
        DropCase{
            "ACoveredCardNeverGoesUp", {{{'+', 3}, {'-', 2}}}, {{'+', 2}}, "+3", {Target::Pile, 1}, false},
        DropCase{"LetGoOverNothingGoesBack", {{{'-', 6}}, {{'+', 7}}}, {}, "-6", {}, false},
        DropCase{"AClosedCardDoesNotMove",
                 {{{'+', 4, false}, {'-', 9}}, {{'-', 5}}},
                 {},
                 "+4",
                 {Target::Column, 2},
                 false},
        DropCase{"AFoundationCardStays", {{}}, {{'+', 1}}, "+1", {Target::Column, 1}, false}),
    CaseName);

TEST_F(DragTest, TheRunFollowsTheFingerOverEveryPileAndComesBackWhereItLay) {
    Build();
    Lay({{kClosed, {'-', 9}, {'+', 8}}, {{'+', 3}}, {{'*', 10}}});
    PokerBase& nine = Find("-9");
    PokerBase& eight = Find("+8");
    const BoardSnapshot before = CaptureBoard(*board);
    // World rectangles are used because the cards change parent during the drag, which makes their
    // local positions incomparable.
    const engine::Rect nineAt = nine.Object().Transform().WorldRect();
    const engine::Rect eightAt = eight.Object().Transform().WorldRect();

    const engine::Vec2 from = Grip(nine);
    const engine::Vec2 offset{230.f, 150.f};
    Frame(true, from);
    // Moving in two steps, first (115, 75) and then the full (230, 150), turns the press into a
    // drag before the final position is measured.
    Frame(true, from + offset * 0.5f);
    Frame(true, from + offset);
    for (PokerBase* card : {&nine, &eight}) {
        EXPECT_EQ(card->Object().Parent(), dragLayer);
        EXPECT_TRUE(card->carried);
    }
    EXPECT_EQ(dragLayer->Child(0), &nine.Object()) << "the run keeps its order";
    const engine::Rect nineNow = nine.Object().Transform().WorldRect();
    const engine::Rect eightNow = eight.Object().Transform().WorldRect();
    // The card must have moved by the whole offset. If the distance used up by the drag threshold
    // were lost, it would lag behind the finger.
    EXPECT_FLOAT_EQ(nineNow.x - nineAt.x, offset.x);
    EXPECT_FLOAT_EQ(nineNow.y - nineAt.y, offset.y);
    EXPECT_FLOAT_EQ(eightNow.x - eightAt.x, offset.x);
    EXPECT_FLOAT_EQ(eightNow.y - eightAt.y, offset.y);
    EXPECT_EQ(board->Moves(), 0);

    // Let go over the card's own old place: nothing there takes it, and no tap is played either.
    Frame(true, from);
    Frame(false, from);
    EXPECT_EQ(CaptureBoard(*board), before);
    EXPECT_EQ(board->Moves(), 0);
    EXPECT_EQ(dragLayer->ChildCount(), 0u);
}

TEST_F(DragTest, APressThatHardlyMovesStaysATapAndADropIsOneMoveToTakeBack) {
    Build();
    Lay({{{'+', 8}}, {{'*', 2}}, {{'-', 9}}});
    std::vector<PokerBase*> closed = Stock();
    PokerBase& seven = *closed.back();
    // The card gets its value while still in the stock, because the next tap on the stock turns it
    // over. A 7 of Sub fits the 8 of Add in the first column and neither of the other two cards.
    seven.SetValue({PokerType::Sub, 7});
    TapStock();
    const BoardSnapshot drawn = CaptureBoard(*board);

    // The waste's newest card, dragged onto the 8 of Add.
    DragAt(Grip(seven), ColumnSpot(0));
    // Drawing from the stock was the first move and this drop is the second, so the count is 2.
    EXPECT_EQ(Column(0).back(), &seven);
    EXPECT_FALSE(seven.oldPar);
    EXPECT_EQ(board->Moves(), 2);
    board->ClickUndo();
    // One undo must bring back the state after the draw, with the 7 on the waste again, and not
    // the state before it.
    EXPECT_EQ(CaptureBoard(*board), drawn);

    // A wobble under the drag threshold plays the card as a tap does.
    const engine::Vec2 at = Grip(seven);
    Frame(true, at);
    // The shift of (4, -3) is 5 units long, too short to start a drag.
    Frame(true, at + engine::Vec2{4.f, -3.f});
    Frame(false, at + engine::Vec2{4.f, -3.f});
    EXPECT_EQ(Column(0).back(), &seven);
    // The undo had taken the count back to 1, and the tap raises it to 2 again.
    EXPECT_EQ(board->Moves(), 2);
    ExpectListsMatchContainers();
}

TEST_F(DragTest, ACarryWhosePressIsLostGoesBack) {
    Build();
    Lay({{kClosed, {'-', 9}}, {{'*', 10}}});
    const BoardSnapshot before = CaptureBoard(*board);
    PokerBase& nine = Find("-9");
    const engine::Vec2 from = Grip(nine);
    Frame(true, from);
    Frame(true, from + engine::Vec2{0.f, 80.f});
    ASSERT_TRUE(nine.carried);
    // Switching the event system off in the middle of a drag means no release is reported,
    // although the pointer is still down in the next frame. The card has to notice this and go
    // back by itself.
    engine::EventSystem::Current()->Object().SetActive(false);
    Frame(true, from + engine::Vec2{0.f, 90.f});
    EXPECT_FALSE(nine.carried);
    EXPECT_EQ(CaptureBoard(*board), before);
    EXPECT_EQ(board->Moves(), 0);
}

TEST_F(DragTest, ACarryWhoseTouchIsCancelledOverAColumnThatTakesItGoesBack) {
    Build();
    Lay({{kClosed, {'-', 9}}, {{'*', 10}}});
    const BoardSnapshot before = CaptureBoard(*board);
    PokerBase& nine = Find("-9");
    const engine::Vec2 from = Grip(nine), to = ColumnSpot(1);
    // Moves to the target in seven frames, k / 6 of the way each time. The cast matters: integer
    // division would keep the finger at the start until k is 6.
    for (int k = 0; k <= 6; ++k) Frame(true, from + (to - from) * (static_cast<float>(k) / 6));
    ASSERT_TRUE(nine.carried);
    // The finger is now over the 10, which would take the 9, so the cancel alone decides that the
    // card goes back.
    rt.Input().CancelPress();
    Frame(false, to);
    // A second frame with the pointer up makes sure that no late drop is played after the cancel.
    Frame(false, to);
    EXPECT_FALSE(nine.carried);
    EXPECT_EQ(CaptureBoard(*board), before);
    EXPECT_EQ(board->Moves(), 0);
    // Counter-check: an ordinary release at the same place is accepted, so the refusal above did
    // not come from the rules.
    DragAt(Grip(nine), to);  // the same drag let go plays it
    EXPECT_EQ(board->Moves(), 1);
}

}  // namespace
}  // namespace solitairetest
