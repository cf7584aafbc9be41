// Searches a seeded deal of the card board for a line of taps that wins it, and prints the line in the
// form tests/levels/solitaire/fixtures/*.taps keep. The search runs on a plain model of the board that
// follows the same tap rules as the cards; the test plays the line on the real board, so a model that
// drifts from the rules shows there. Usage: solitaire_solve [SEED [BUDGET [WEIGHT]]] (defaults 127, 100000
// states, 5).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "levels/solitaire/PokerBoard.h"

namespace solitairetest {
namespace {

// Where a tap sends its card: a column, a foundation, the waste, or the stock (turned over).
struct Target {
    enum Kind { None, Column, Pile, Waste, Stock } kind = None;
    int index = 0;
};

struct Step {
    int card = -1;  // -1: the stock's place
    Target target;
};

class Model {
public:
    explicit Model(const PokerMan& board) {
        const std::vector<PokerBase*>& cards = board.Cards();
        for (const PokerBase* card : cards) values_.push_back({card->type, card->Number});
        auto id = [&cards](const PokerBase* card) {
            return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
        };
        for (size_t c = 0; c < board.pokerList.size(); ++c)
            for (const PokerBase* card : board.pokerList[c]) columns_[c].push_back({id(card), card->Open});
        for (const PokerBase* card : PokerMan::CardsIn(&board.Object())) stock_.push_back(id(card));
        for (const PokerBase* card : PokerMan::CardsIn(board.Waste())) waste_.push_back(id(card));
    }

    bool Won() const { return Left() == 0; }

    // How far from the win: the cards not on a foundation, and those of them still face down.
    int Left() const {
        size_t up = 0;
        for (const auto& pile : piles_) up += pile.size();
        size_t closed = 0;
        for (const auto& column : columns_)
            for (const Placed& p : column) closed += p.open ? 0 : 1;
        return static_cast<int>(52 - up + closed);
    }

    // The taps worth trying here, most promising first, each with the state it leads to.
    std::vector<std::pair<Step, Model>> Taps() const {
        std::vector<std::pair<Step, Model>> found;
        auto tryTap = [&](int card) {
            Model next = *this;
            // A tap on the stock's place turns its top card over: the line names that card.
            const int turned = card < 0 && !stock_.empty() ? stock_.back() : card;
            Step tap{turned, next.Play(card)};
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
        std::stable_sort(found.begin(), found.end(),
                         [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
        return found;
    }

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
            if (!stock_.empty()) return Play(stock_.back());
            if (waste_.empty()) return {};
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
                target.insert(target.end(), column.begin() + static_cast<std::ptrdiff_t>(j), column.end());
                column.erase(column.begin() + static_cast<std::ptrdiff_t>(j), column.end());
                if (!column.empty()) column.back().open = true;
                return {Target::Column, c};
            }
        }
        return {};
    }

    // False when the foundations refuse the card outright; `pile` is set when one takes it.
    bool Foundation(int card, std::optional<int>& pile) const {
        const PokerValue& v = values_[static_cast<size_t>(card)];
        for (size_t f = 0; f < piles_.size(); ++f) {
            if (v.Number == 1) {
                if (piles_[f].empty()) {
                    pile = static_cast<int>(f);
                    return true;
                }
                continue;
            }
            if (piles_[f].empty() || values_[static_cast<size_t>(piles_[f].back())].type != v.type) continue;
            if (v.Number != values_[static_cast<size_t>(piles_[f].back())].Number + 1) return false;
            pile = static_cast<int>(f);
            return true;
        }
        return v.Number != 1;
    }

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

    std::vector<PokerValue> values_;
    std::array<std::vector<Placed>, 7> columns_;
    std::vector<int> stock_, waste_;
    std::array<std::vector<int>, 4> piles_;
};

// Best-first search over the taps, never visiting a state twice: the state nearest the win (counted by
// Left, weighted over the taps taken) is tried next, which finds far shorter lines than a depth-first
// walk. Gives up after `budget` states.
bool Search(const Model& start, std::vector<Step>& line, size_t budget, int weight) {
    struct Node {
        Model state;
        Step step;  // the tap that led here
        int parent = -1;
        int depth = 0;
    };
    std::vector<Node> nodes;
    std::unordered_set<std::string> seen;
    using Entry = std::pair<int, int>;  // score, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    nodes.push_back({start, {}, -1, 0});
    seen.insert(start.Key());
    open.push({0, 0});
    while (!open.empty() && seen.size() < budget) {
        const int at = open.top().second;
        open.pop();
        if (nodes[static_cast<size_t>(at)].state.Won()) {
            for (int n = at; nodes[static_cast<size_t>(n)].parent >= 0;
                 n = nodes[static_cast<size_t>(n)].parent)
                line.push_back(nodes[static_cast<size_t>(n)].step);
            std::reverse(line.begin(), line.end());
            return true;
        }
        const int depth = nodes[static_cast<size_t>(at)].depth + 1;
        for (auto& [tap, state] : nodes[static_cast<size_t>(at)].state.Taps()) {
            if (!seen.insert(state.Key()).second) continue;
            const int score = depth + weight * state.Left();
            nodes.push_back({std::move(state), tap, at, depth});
            open.push({score, static_cast<int>(nodes.size()) - 1});
        }
    }
    return false;
}

// The board of the tests, built outside a test run.
class Table : public PokerBoard {
public:
    void TestBody() override {}
    const PokerMan& Board() const { return *board; }
};

std::string Place(const Target& target) {
    switch (target.kind) {
        case Target::Column:
            return "column " + std::to_string(target.index);
        case Target::Pile:
            return "pile " + std::to_string(target.index);
        case Target::Waste:
            return "waste";
        case Target::Stock:
        case Target::None:
            break;
    }
    return "stock";
}

}  // namespace
}  // namespace solitairetest

int main(int argc, char** argv) {
    using namespace solitairetest;
    const auto seed = static_cast<uint32_t>(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 127);
    const size_t budget = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
    const int weight = argc > 3 ? std::atoi(argv[3]) : 5;
    Table table;
    table.Build(seed);
    std::vector<Step> line;
    if (!Search(Model(table.Board()), line, budget, weight)) {
        std::cerr << "solitaire_solve: no win for seed " << seed << " within " << budget << " states\n";
        return 1;
    }
    std::cout << "# seed " << seed << ": " << line.size()
              << " taps, each the card tapped and where it goes\n";
    for (const Step& tap : line) {
        const std::string card =
            tap.card >= 0 ? table.Board().Cards()[static_cast<size_t>(tap.card)]->Object().Name() : "-";
        std::cout << card << " " << Place(tap.target) << "\n";
    }
    return 0;
}
