// A seeded deal played to the win by taps alone. The solver here searches a plain model of the board
// that follows the same tap rules as the cards; the line it finds is then tapped on the real board, and
// every tap must send its card where the model said.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "PokerBoard.h"

namespace solitairetest {
namespace {

// A seed whose deal the search wins quickly.
constexpr uint32_t kWinningSeed = 127;

// Where a tap sends its card: a column, a foundation, the waste, or the stock (turned over).
struct Target {
    // None stands for a tap that changed nothing; the search drops such taps.
    enum Kind { None, Column, Pile, Waste, Stock } kind = None;
    // Counts from 0, and has a meaning only for a column or a foundation.
    int index = 0;
};

struct Step {
    int card = -1;  // -1: the stock's place
    Target target;
};

// A copyable state of the game in which a card is its index in Cards(). Indices stay the same
// while cards move, so a step found here can be matched to the real card later. In every list the
// last entry is the top card.
class Model {
public:
    // Expects a board with empty foundations, as after a deal: cards lying there are not read, and
    // the piles start out empty.
    explicit Model(const PokerMan& board) {
        const std::vector<PokerBase*>& cards = board.Cards();
        for (const PokerBase* card : cards) values_.push_back({card->type, card->Number});
        auto id = [&cards](const PokerBase* card) {
            return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
        };
        for (size_t c = 0; c < board.pokerList.size(); ++c)
            for (const PokerBase* card : board.pokerList[c]) columns_[c].push_back({id(card), card->Open});
        // The board component sits on the stock's own object, so the cards held by that object are
        // the stock.
        for (const PokerBase* card : PokerMan::CardsIn(&board.Object())) stock_.push_back(id(card));
        for (const PokerBase* card : PokerMan::CardsIn(board.Waste())) waste_.push_back(id(card));
    }

    bool Won() const {
        size_t up = 0;
        for (const auto& pile : piles_) up += pile.size();
        return up == 52;
    }

    // The taps worth trying here, most promising first, each with the state it leads to.
    std::vector<std::pair<Step, Model>> Taps() const {
        std::vector<std::pair<Step, Model>> found;
        // Each tap is played on a copy, so this state stays as it was and the copy becomes the
        // state that follows.
        auto tryTap = [&](int card) {
            Model next = *this;
            Step tap{card, next.Play(card)};
            if (tap.target.kind != Target::None) found.push_back({tap, std::move(next)});
        };
        for (const auto& column : columns_)
            if (!column.empty()) tryTap(column.back().card);
        if (!waste_.empty()) tryTap(waste_.back());
        for (const auto& column : columns_)
            for (size_t j = 0; j + 1 < column.size(); ++j)
                if (column[j].open) tryTap(column[j].card);
        tryTap(-1);
        // Moves onto a foundation or a column first; an ace goes up last of those, since a suit shown on
        // a foundation no longer moves onto a column as a top card.
        auto rank = [this](const std::pair<Step, Model>& t) {
            if (t.first.target.kind == Target::Pile)
                return values_[static_cast<size_t>(t.first.card)].Number == 1 ? 2 : 0;
            return t.first.target.kind == Target::Column ? 1 : 3;
        };
        // Stable, so taps of equal rank keep the order in which they were gathered and the search
        // finds the same line on each run.
        std::stable_sort(found.begin(), found.end(),
                         [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
        return found;
    }

    // Two states with the same key count as one. A column card becomes its index times two, plus
    // one if open, so the highest value is 51 * 2 + 1 = 103, below the separator's 124, and lists
    // cannot run into each other. Pile sizes are enough for the foundations: the cards missing
    // elsewhere are the ones up there, and two suits of equal height that have swapped piles play
    // alike.
    std::string Key() const {
        std::string key;
        for (const auto& column : columns_) {
            for (const Placed& p : column) key += static_cast<char>(p.card * 2 + (p.open ? 1 : 0));
            key += '|';
        }
        for (int card : stock_) key += static_cast<char>(card);
        key += '|';
        for (int card : waste_) key += static_cast<char>(card);
        key += '|';
        for (const auto& pile : piles_) key += static_cast<char>(pile.size());
        return key;
    }

private:
    struct Placed {
        int card;
        bool open;
    };

    // Plays a tap by the cards' rules; returns where the card went (None: nothing changed).
    Target Play(int card) {
        if (card < 0) {
            // The place passes the tap on to the top stock card, so the target is the waste while
            // the step still carries -1.
            if (!stock_.empty()) return Play(stock_.back());
            if (waste_.empty()) return {};
            // Reversed, so that the cards come out again in the order they were first drawn: a
            // waste of a, b, c becomes a stock of c, b, a, and a is drawn next.
            stock_.assign(waste_.rbegin(), waste_.rend());
            waste_.clear();
            return {Target::Stock, 0};
        }
        if (!stock_.empty() && stock_.back() == card) {
            stock_.pop_back();
            waste_.push_back(card);
            return {Target::Waste, 0};
        }
        if (!waste_.empty() && waste_.back() == card) {
            std::optional<int> pile;
            // A refusal ends the tap here, without a look at the columns; only a card that is
            // neither refused nor taken goes on to them.
            if (!Foundation(card, pile)) return {};
            if (pile) {
                waste_.pop_back();
                piles_[static_cast<size_t>(*pile)].push_back(card);
                return {Target::Pile, *pile};
            }
            const int c = ColumnFor(card, -1);
            if (c < 0) return {};
            waste_.pop_back();
            columns_[static_cast<size_t>(c)].push_back({card, true});
            return {Target::Column, c};
        }
        for (int source = 0; source < 7; ++source) {
            auto& column = columns_[static_cast<size_t>(source)];
            for (size_t j = 0; j < column.size(); ++j) {
                if (column[j].card != card) continue;
                if (!column[j].open) return {};
                // Only a top card may go up. A covered one skips the foundations and can move only
                // as the head of its run.
                if (j + 1 == column.size()) {
                    std::optional<int> pile;
                    if (!Foundation(card, pile)) return {};
                    if (pile) {
                        column.pop_back();
                        if (!column.empty()) column.back().open = true;
                        piles_[static_cast<size_t>(*pile)].push_back(card);
                        return {Target::Pile, *pile};
                    }
                }
                const int c = ColumnFor(card, source);
                if (c < 0) return {};
                auto& target = columns_[static_cast<size_t>(c)];
                // Copied before the erase removes them. The two columns are never the same one, as
                // ColumnFor skips the source; inserting a vector's own elements into itself this
                // way would not be valid.
                target.insert(target.end(), column.begin() + static_cast<std::ptrdiff_t>(j), column.end());
                column.erase(column.begin() + static_cast<std::ptrdiff_t>(j), column.end());
                if (!column.empty()) column.back().open = true;
                return {Target::Column, c};
            }
        }
        // Reached by a covered waste card or one already on a foundation: neither can be played.
        return {};
    }

    // False when the foundations refuse the card outright; `pile` is set when one takes it.
    bool Foundation(int card, std::optional<int>& pile) const {
        const PokerValue& v = values_[static_cast<size_t>(card)];
        for (size_t f = 0; f < piles_.size(); ++f) {
            // An ace looks only for an empty pile and takes the first. The piles have no fixed
            // suit; the ace that starts one decides it.
            if (v.Number == 1) {
                if (piles_[f].empty()) {
                    pile = static_cast<int>(f);
                    return true;
                }
                continue;
            }
            if (piles_[f].empty() || values_[static_cast<size_t>(piles_[f].back())].type != v.type) continue;
            // The suit is shown but the number does not follow, as with a 5 over a 2, so the card
            // may not go to a column either.
            if (v.Number != values_[static_cast<size_t>(piles_[f].back())].Number + 1) return false;
            pile = static_cast<int>(f);
            return true;
        }
        // No pile took the card. An ace is refused here, while another card whose suit is not
        // shown yet is free to try the columns.
        return v.Number != 1;
    }

    // Gives the leftmost column that accepts the card, or -1. An empty column takes only a 13;
    // otherwise the top card must be one higher and of the other group. The source is -1 for a
    // waste card, which excludes no column.
    int ColumnFor(int card, int source) const {
        const PokerValue& v = values_[static_cast<size_t>(card)];
        for (int c = 0; c < 7; ++c) {
            if (c == source) continue;
            const auto& column = columns_[static_cast<size_t>(c)];
            if (column.empty()
                    ? v.Number == 13
                    : values_[static_cast<size_t>(column.back().card)].Number == v.Number + 1 &&
                          IsGroupA(values_[static_cast<size_t>(column.back().card)].type) != IsGroupA(v.type))
                return c;
        }
        return -1;
    }

    // Indexed by card and never changed by a tap; only the lists below differ between states of
    // one game.
    std::vector<PokerValue> values_;
    std::array<std::vector<Placed>, 7> columns_;
    std::vector<int> stock_, waste_;
    std::array<std::vector<int>, 4> piles_;
};

// Depth-first search over the taps, never visiting a state twice; gives up after `budget` states.
bool Search(const Model& start, std::vector<Step>& line, size_t budget) {
    std::unordered_set<std::string> seen;
    // One state on the current path, with its taps and the next one to try. The first frame is the
    // start and has no step leading to it, so the line is always one shorter than the stack.
    struct Frame {
        std::vector<std::pair<Step, Model>> taps;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({start.Taps()});
    seen.insert(start.Key());
    while (!stack.empty() && seen.size() < budget) {
        // Fetched anew on each turn, because the push at the end of the loop can move the frames
        // in memory.
        Frame& top = stack.back();
        if (top.next == top.taps.size()) {
            stack.pop_back();
            // Takes back the step that led to the exhausted state; the start has none, hence the
            // check.
            if (!line.empty()) line.pop_back();
            continue;
        }
        auto& [tap, state] = top.taps[top.next++];
        // A state reached before by another order of taps is skipped before its step joins the
        // line. This also ends loops such as turning the stock over again and again.
        if (!seen.insert(state.Key()).second) continue;
        line.push_back(tap);
        // Checked after the step is added, so the line includes the winning tap.
        if (state.Won()) return true;
        stack.push_back({state.Taps()});
    }
    return false;
}

class SolverTest : public PokerBoard {
protected:
    // Turns the model's target into the object that should now be the card's parent.
    engine::SceneObject* Container(const Target& target) const {
        switch (target.kind) {
            case Target::Column:
                return board->ContentPar[static_cast<size_t>(target.index)];
            case Target::Pile:
                return board->Final[static_cast<size_t>(target.index)];
            case Target::Waste:
                return waste;
            case Target::Stock:
            case Target::None:
                break;
        }
        return stock;
    }
};

TEST_F(SolverTest, ASeededDealIsWonByTapsAndTheBannerShows) {
    Build(kWinningSeed);
    std::vector<Step> line;
    // The model reads the board as it was dealt by Build, so nothing may be tapped before this
    // point.
    ASSERT_TRUE(Search(Model(*board), line, 100000)) << "the search found no win for this seed";
    for (size_t i = 0; i < line.size(); ++i) {
        const Step& tap = line[i];
        PokerBase* card = tap.card >= 0 ? board->Cards()[static_cast<size_t>(tap.card)] : nullptr;
        if (card == nullptr || tap.target.kind == Target::Waste) {
            TapStock();
        } else {
            Tap(*card);
        }
        // Each step of the line is one move. A tap that the real board refuses fails at its own
        // step instead of leaving the rest of the line to go astray.
        ASSERT_EQ(board->Moves(), static_cast<int>(i) + 1) << "tap " << i;
        if (card != nullptr) {
            ASSERT_EQ(card->Object().Parent(), Container(tap.target)) << "tap " << i;
        }
    }
    EXPECT_TRUE(board->IsWon());
    for (int f = 0; f < 4; ++f) {
        const std::vector<PokerBase*> pile = Pile(f);
        ASSERT_EQ(pile.size(), 13u);
        // Foundations are built upwards, so the ace lies at index 0 and the 13 at index 12.
        for (size_t n = 0; n < pile.size(); ++n) {
            EXPECT_EQ(pile[n]->Number, static_cast<int>(n) + 1);
            EXPECT_EQ(pile[n]->type, pile.front()->type);
        }
    }
    EXPECT_TRUE(board->WinBanner->ActiveSelf());
    // The number shown must equal the length of the line, draws and stock turns included.
    EXPECT_EQ(board->WinText->GetText(), "You won in " + std::to_string(line.size()) + " moves!");
    // Taking the last move back hides the banner again.
    board->ClickUndo();
    EXPECT_FALSE(board->WinBanner->ActiveSelf());
}

}  // namespace
}  // namespace solitairetest
