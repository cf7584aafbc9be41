// A seeded deal played to the win by taps alone. The line is one a search over a plain model of the board
// found (solve/SolveDeal.cpp, which writes fixtures/deal-127.taps); tapped on the real board, every tap
// must send its card where the model said.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PokerBoard.h"
#include "support/TestDirs.h"

namespace solitairetest {
namespace {

constexpr uint32_t kSeed = 127;

// One tap of the line: the card tapped ("-": the stock's empty place) and where it goes: "column N",
// "pile N" (0-based), "waste" (turned over from the stock) or "stock" (the waste turned back).
struct Move {
    std::string card;
    std::string place;
    // Counts from 0, and has a meaning only for a column or a foundation.
    int index = 0;
};

std::vector<Move> ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::vector<Move> line;
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        Move move;
        fields >> move.card >> move.place >> move.index;
        line.push_back(move);
    }
    return line;
}

class SolverTest : public PokerBoard {
protected:
    engine::SceneObject* Container(const Move& move) const {
        if (move.place == "column") return board->ContentPar[static_cast<size_t>(move.index)];
        if (move.place == "pile") return board->Final[static_cast<size_t>(move.index)];
        return move.place == "waste" ? waste : stock;
    }
};

TEST_F(SolverTest, ASeededDealIsWonByTapsAndTheBannerShows) {
    const std::string path =
        (pairlink::testing::SourceDir() / "tests/levels/solitaire/fixtures/deal-127.taps").string();
    const std::vector<Move> line = ReadLine(path);
    ASSERT_FALSE(line.empty()) << path;
    Build(kSeed);
    for (size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE("tap " + std::to_string(i + 1) + ": " + line[i].card + " " + line[i].place);
        const Move& move = line[i];
        PokerBase* card = move.card != "-" ? &Find(move.card) : nullptr;
        if (move.place == "waste" || move.place == "stock") {
            TapStock();
        } else {
            ASSERT_NE(card, nullptr);
            Tap(*card);
        }
        ASSERT_EQ(board->Moves(), static_cast<int>(i) + 1);
        if (card != nullptr) {
            ASSERT_EQ(card->Object().Parent(), Container(move));
        } else {
            ASSERT_TRUE(Waste().empty());
        }
    }
    EXPECT_TRUE(board->IsWon());
    for (int f = 0; f < 4; ++f) {
        const std::vector<PokerBase*> pile = Pile(f);
        ASSERT_EQ(pile.size(), 13u);
        for (size_t n = 0; n < pile.size(); ++n) {
            EXPECT_EQ(pile[n]->Number, static_cast<int>(n) + 1);
            EXPECT_EQ(pile[n]->type, pile.front()->type);
        }
    }
    EXPECT_TRUE(board->WinBanner->ActiveSelf());
    EXPECT_EQ(board->WinText->GetText(), "You won in " + std::to_string(line.size()) + " moves!");
    // Taking the last move back hides the banner again.
    board->ClickUndo();
    EXPECT_FALSE(board->WinBanner->ActiveSelf());
}

}  // namespace
}  // namespace solitairetest
