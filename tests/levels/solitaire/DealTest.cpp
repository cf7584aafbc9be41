// The deck, the shuffle and the deal of a seeded board.
#include <set>
#include <utility>

#include "PokerBoard.h"

namespace solitairetest {
namespace {

// These tests check what a deal produces and how drawn cards are laid out in the waste. They build
// the board through the fixture with a known seed, then read the cards back from the board's own
// list and from the containers. New deals and draws go through the same calls and taps that play
// uses, so the move count is checked along with the layout.
class DealTest : public PokerBoard {};

// Listed in the order of Cards(), so two results are equal only when every card object got the
// same suit and number.
std::vector<PokerValue> Values(const PokerMan& board) {
    std::vector<PokerValue> values;
    for (const PokerBase* card : board.Cards()) values.push_back({card->type, card->Number});
    return values;
}

TEST_F(DealTest, DeckHoldsEverySuitOneToThirteenOnce) {
    Build();
    std::set<std::pair<int, int>> seen;
    for (const PokerBase* card : board->Cards()) {
        EXPECT_GE(card->Number, 1);
        EXPECT_LE(card->Number, 13);
        // The set drops repeats, so 52 entries with numbers from 1 to 13 mean that each of the
        // four suits has each number once.
        seen.insert({static_cast<int>(card->type), card->Number});
    }
    EXPECT_EQ(board->Cards().size(), 52u);
    EXPECT_EQ(seen.size(), 52u);
}

TEST_F(DealTest, ColumnsHoldOneToSevenWithOnlyTheTopOpenAndTheRestIsAClosedStock) {
    Build();
    for (int c = 0; c < PokerMan::kColumns; ++c) {
        const std::vector<PokerBase*> column = Column(c);
        ASSERT_EQ(column.size(), static_cast<size_t>(c + 1));
        for (size_t j = 0; j < column.size(); ++j) {
            EXPECT_EQ(column[j]->Open, j + 1 == column.size()) << "column " << c + 1 << " card " << j + 1;
            EXPECT_EQ(column[j]->Mask->ActiveSelf(), !column[j]->Open);
        }
        const PokerBase& top = *column.back();
        EXPECT_EQ(top.text->GetText(), std::string(PokerSymbol(top.type)) + std::to_string(top.Number));
    }
    ExpectListsMatchContainers();
    const std::vector<PokerBase*> closed = Stock();
    // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24.
    ASSERT_EQ(closed.size(), 24u);
    for (const PokerBase* card : closed) {
        EXPECT_FALSE(card->Open);
        EXPECT_TRUE(card->oldPar);
        EXPECT_TRUE(card->text->GetText().empty());
    }
    EXPECT_EQ(board->Moves(), 0);
}

TEST_F(DealTest, TheSeedFixesTheDeal) {
    Build(11);
    const std::vector<PokerValue> first = Values(*board);
    // The seed has to be set before the deal, since the shuffle draws from this generator.
    rt.Rng().Seed(11);
    board->ClickNewDeal();
    EXPECT_EQ(Values(*board), first);
    rt.Rng().Seed(12);
    board->ClickNewDeal();
    EXPECT_NE(Values(*board), first);
}

TEST_F(DealTest, TheWasteFansItsThreeNewestCards) {
    Build();
    std::vector<PokerBase*> drawn;
    for (int i = 0; i < 4; ++i) {
        // Read before the tap, which takes this card away; the list then runs oldest first, as the
        // waste does.
        drawn.push_back(Stock().back());
        TapStock();
    }
    ASSERT_EQ(Waste(), drawn);
    auto at = [](const PokerBase* card) { return card->Object().Transform().anchoredPosition; };
    EXPECT_EQ(at(drawn[3]), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(at(drawn[2]), (engine::Vec2{-45.f, 0.f}));
    EXPECT_EQ(at(drawn[1]), (engine::Vec2{-90.f, 0.f}));
    EXPECT_EQ(at(drawn[0]), (engine::Vec2{-90.f, 0.f}));  // further down: keeps its place
    for (const PokerBase* card : drawn) {
        EXPECT_TRUE(card->Open);
        EXPECT_TRUE(card->oldPar);
    }
    EXPECT_EQ(Stock().size(), 20u);
    EXPECT_EQ(board->Moves(), 4);
}

}  // namespace
}  // namespace solitairetest
