#pragma once
// The patience board: deals 52 cards into seven columns (1..7 cards, only the top one open) and keeps the
// other 24 closed under itself as the stock; owns the column lists; and, around the cards' own taps,
// records every move so that it can be taken back, turns the waste over into the stock when the stock
// is empty, deals anew and shows the win banner once all 52 cards are on the foundations.
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "levels/solitaire/BoardSnapshot.h"
#include "levels/solitaire/PokerType.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class PokerBase;

class PokerMan : public engine::Component {
public:
    static constexpr int kCards = 52;
    static constexpr int kColumns = 7;
    static constexpr float kColumnStep = 60.f;  // a column fans its cards this far apart, downwards, while
                                                // they fit
    static constexpr float kWasteStep = 45.f;   // the waste fans its older cards this far to the left

    static PokerMan* Instance;

    std::array<PokerValue, kCards> pokers{};
    std::vector<engine::SceneObject*> Final;         // the foundation piles, in order
    std::vector<engine::SceneObject*> Parents;       // element 0 the stock (this object), 1 the waste
    std::vector<std::vector<PokerBase*>> pokerList;  // the columns, deepest card first
    std::vector<engine::SceneObject*> ContentPar;    // the column containers, in order

    // How far below a column's top its last card's top may lie: a column long enough to fan past it
    // closes up, so that its last card stays on the canvas and every card keeps a strip to tap.
    float ColumnRoom = std::numeric_limits<float>::infinity();
    // Drawn over every pile: a dragged card is carried here (under its own container when unset).
    engine::SceneObject* DragLayer = nullptr;

    engine::Text* MovesText = nullptr;         // "Moves: N"
    engine::SceneObject* WinBanner = nullptr;  // shown while every card is on a foundation
    engine::Text* WinText = nullptr;           // "You won in N moves!"

    // Builds the deck, shuffles it, gives the cards their values and deals.
    void Init();
    // Swaps every place k with one drawn from the whole deck by the shared generator.
    void SortPoker();
    // Deals the columns from the board's last cards.
    void InitLevel();

    // A tap on the stock's place: with the stock empty, the waste turns over into a closed stock, oldest
    // card on top, so that it is drawn again in the same order.
    void ClickStock();
    // Takes back the last move, with every card it opened.
    void ClickUndo();
    // Gathers every card into the stock and deals again.
    void ClickNewDeal();

    // The spacing of a column of `count` cards: kColumnStep, or less when that would run past ColumnRoom.
    float ColumnStep(size_t count) const;
    // Places column i's (0-based) cards at their fanned places, deepest at the top.
    void LayColumn(int i);

    // A card's tap runs between these; when it changed the board, that is one move.
    void BeginMove();
    void EndMove();

    int Moves() const { return static_cast<int>(history_.size()); }
    bool IsWon() const;
    // A move made and the game not won yet: what a new deal would throw away.
    bool InProgress() const { return Moves() > 0 && !IsWon(); }
    engine::SceneObject* Waste() const;
    // Whether the object is one of the foundation piles.
    bool IsFinal(const engine::SceneObject* container) const;
    // The cards under a container, in child order (decoration children are skipped).
    static std::vector<PokerBase*> CardsIn(const engine::SceneObject* container);
    // Every card, in the order they were found under the board at the first deal.
    const std::vector<PokerBase*>& Cards() const { return cards_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend BoardSnapshot CaptureBoard(const PokerMan& board);
    friend void RestoreBoard(PokerMan& board, const BoardSnapshot& snapshot);

    void Refresh();

    std::vector<PokerBase*> cards_;
    std::vector<BoardSnapshot> history_;
    BoardSnapshot pending_{};
    int moveDepth_ = 0;
};

// Makes the object the last child of the container at the given local position.
void PlaceCard(engine::SceneObject& card, engine::SceneObject& container, engine::Vec2 position);
