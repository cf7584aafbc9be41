// Turning the waste over, taking moves back and dealing anew.
#include "PokerBoard.h"

namespace solitairetest {
namespace {

class UndoTest : public PokerBoard {};

TEST_F(UndoTest, TheEmptyStocksPlaceTurnsTheWasteOverToDrawInTheSameOrder) {
    Build();
    TapStock();  // the stock still holds cards: a draw, not a turn-over
    std::vector<PokerBase*> order = Waste();
    while (!Stock().empty()) {
        order.push_back(Stock().back());
        TapStock();
    }
    ASSERT_EQ(Waste(), order);
    const int moves = board->Moves();
    TapStock();
    EXPECT_EQ(board->Moves(), moves + 1);
    EXPECT_TRUE(Waste().empty());
    const std::vector<PokerBase*> closed = Stock();
    ASSERT_EQ(closed.size(), 24u);
    for (const PokerBase* card : closed) {
        EXPECT_FALSE(card->Open);
        EXPECT_TRUE(card->oldPar);
        EXPECT_EQ(card->Object().Transform().anchoredPosition, (engine::Vec2{0.f, 0.f}));
    }
    std::vector<PokerBase*> again;
    while (!Stock().empty()) {
        again.push_back(Stock().back());
        TapStock();
    }
    EXPECT_EQ(again, order);
}

TEST_F(UndoTest, UndoPutsBackAColumnMoveAFoundationMoveThatOpenedACardAndATurnOver) {
    Build();
    Lay({{kClosed, {'+', 1}}, {{'-', 9}, {'+', 8}}, {{'*', 10}}});
    const BoardSnapshot start = CaptureBoard(*board);

    Tap(Find("+1"));  // up to a foundation, opening the card under it
    ASSERT_TRUE(Column(0).front()->Open);
    const BoardSnapshot afterAce = CaptureBoard(*board);
    Tap(Find("-9"));  // the run onto the 10
    ASSERT_EQ(Column(2).size(), 3u);
    EXPECT_EQ(board->Moves(), 2);

    board->ClickUndo();
    EXPECT_EQ(CaptureBoard(*board), afterAce);
    EXPECT_EQ(Column(1).size(), 2u);
    ExpectListsMatchContainers();
    board->ClickUndo();
    EXPECT_EQ(CaptureBoard(*board), start);
    EXPECT_FALSE(Column(0).front()->Open);
    EXPECT_TRUE(Column(0).front()->Mask->ActiveSelf());
    EXPECT_TRUE(Pile(0).empty());
    EXPECT_EQ(board->Moves(), 0);
    ExpectListsMatchContainers();
    board->ClickUndo();  // nothing left to take back
    EXPECT_EQ(CaptureBoard(*board), start);

    // A turn-over comes back as the waste, fanned as it was.
    while (!Stock().empty()) TapStock();
    const BoardSnapshot drawn = CaptureBoard(*board);
    TapStock();
    ASSERT_TRUE(Waste().empty());
    board->ClickUndo();
    EXPECT_EQ(CaptureBoard(*board), drawn);
    EXPECT_EQ(Waste().back()->Object().Transform().anchoredPosition, (engine::Vec2{0.f, 0.f}));
    // The taken-back waste plays on: its newest card draws no card from an empty stock.
    EXPECT_TRUE(Stock().empty());
}

TEST_F(UndoTest, ANewDealStartsOverAtAnyTime) {
    Build();
    TapStock();
    Tap(*Waste().back());
    board->ClickNewDeal();
    EXPECT_EQ(board->Moves(), 0);
    EXPECT_EQ(Stock().size(), 24u);
    EXPECT_TRUE(Waste().empty());
    for (int f = 0; f < 4; ++f) EXPECT_TRUE(Pile(f).empty());
    for (int c = 0; c < PokerMan::kColumns; ++c) EXPECT_EQ(Column(c).size(), static_cast<size_t>(c + 1));
    ExpectListsMatchContainers();
    board->ClickUndo();  // the old game's moves are gone
    EXPECT_EQ(Stock().size(), 24u);
}

}  // namespace
}  // namespace solitairetest
