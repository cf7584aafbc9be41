/*
 * Copies the state of the whole board into a BoardSnapshot and writes one back, which is how moves
 * are compared and undone. Both directions go through Containers, so a container number means the
 * same place when captured and when restored. A card is known by its index in PokerMan::Cards(),
 * so a snapshot fits the board only while that list keeps its order.
 */
#include "levels/solitaire/BoardSnapshot.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "levels/solitaire/PokerBase.h"
#include "levels/solitaire/PokerMan.h"

namespace {

constexpr uint8_t kStock = 0;
constexpr uint8_t kWaste = 1;
constexpr uint8_t kFirstFinal = 2;
// Column c (0-based) is container 6 + c, which makes 13 containers; RestoreBoard subtracts the 6
// again to find the column list.
constexpr uint8_t kFirstColumn = kFirstFinal + 4;

// The containers in snapshot numbering; missing ones are null.
std::vector<engine::SceneObject*> Containers(const PokerMan& board) {
    std::vector<engine::SceneObject*> containers(kFirstColumn + PokerMan::kColumns, nullptr);
    containers[kStock] = &board.Object();
    containers[kWaste] = board.Waste();
    for (size_t i = 0; i < 4 && i < board.Final.size(); ++i) containers[kFirstFinal + i] = board.Final[i];
    for (size_t i = 0; i < PokerMan::kColumns && i < board.ContentPar.size(); ++i)
        containers[kFirstColumn + i] = board.ContentPar[i];
    return containers;
}

}  // namespace

BoardSnapshot CaptureBoard(const PokerMan& board) {
    BoardSnapshot snapshot;
    const std::vector<engine::SceneObject*> containers = Containers(board);
    const std::vector<PokerBase*>& cards = board.Cards();
    for (size_t c = 0; c < containers.size(); ++c) {
        // A missing container gives an empty list, so no card gets its number. The order counts
        // cards only, not other children.
        const std::vector<PokerBase*> held = PokerMan::CardsIn(containers[c]);
        for (size_t order = 0; order < held.size(); ++order) {
            const auto found = std::find(cards.begin(), cards.end(), held[order]);
            if (found == cards.end()) continue;
            const PokerBase& card = **found;
            snapshot.cards[static_cast<size_t>(found - cards.begin())] =
                CardPlace{static_cast<uint8_t>(c),
                          static_cast<uint8_t>(order),
                          card.Open,
                          card.oldPar,
                          card.x,
                          card.y,
                          card.Object().Transform().anchoredPosition};
        }
    }
    return snapshot;
}

void RestoreBoard(PokerMan& board, const BoardSnapshot& snapshot) {
    const std::vector<engine::SceneObject*> containers = Containers(board);
    const std::vector<PokerBase*>& cards = board.Cards();
    // Emptied first, because the loop below refills the lists from the snapshot.
    board.pokerList.assign(PokerMan::kColumns, {});
    for (size_t c = 0; c < containers.size(); ++c) {
        if (containers[c] == nullptr) continue;
        std::vector<size_t> held;
        for (size_t k = 0; k < cards.size() && k < snapshot.cards.size(); ++k)
            if (snapshot.cards[k].container == c) held.push_back(k);
        // PlaceCard appends, so placing the cards by ascending order rebuilds the child order and,
        // for a column, its list from the deepest card up.
        std::sort(held.begin(), held.end(), [&snapshot](size_t a, size_t b) {
            return snapshot.cards[a].order < snapshot.cards[b].order;
        });
        for (size_t k : held) {
            const CardPlace& place = snapshot.cards[k];
            PokerBase& card = *cards[k];
            PlaceCard(card.Object(), *containers[c], place.position);
            // The face goes through the card's own methods because the text and the back must
            // change along with Open.
            if (place.open) {
                card.OpenPoker();
            } else {
                card.ClosePoker();
            }
            card.oldPar = place.oldPar;
            card.x = place.x;
            card.y = place.y;
            if (c >= kFirstColumn) board.pokerList[c - kFirstColumn].push_back(&card);
        }
    }
}
