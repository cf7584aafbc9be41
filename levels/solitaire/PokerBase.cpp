/*
 * Plays a single card by tap or by drop and keeps two records in step: the scene nodes, whose
 * parent and child order show where a card lies, and the board's pokerList, which lists the cards
 * of the columns. Click and the two Drop methods check that the card may be played, then do the
 * work inside a MoveScope, with MoveRun and MoveSingle carrying out the column moves. A card that
 * leaves a column must also leave its list; the card under it is then opened and the column laid
 * out again.
 */
#include "levels/solitaire/PokerBase.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/solitaire/PokerMan.h"

using engine::SceneObject;

namespace {

// Brackets a tap so that the board records it as one move when it changed anything.
class MoveScope {
public:
    // The destructor ends the move, so the early returns in Click and the Drop methods cannot
    // leave one begun.
    explicit MoveScope(PokerMan& board) : board_(board) { board_.BeginMove(); }
    ~MoveScope() { board_.EndMove(); }
    MoveScope(const MoveScope&) = delete;
    MoveScope& operator=(const MoveScope&) = delete;

private:
    PokerMan& board_;
};

}  // namespace

void PokerBase::Click() {
    PokerMan* board = PokerMan::Instance;
    if (board == nullptr) return;
    // Foundation cards stay where they are: played again, an ace would hop to another pile and take an
    // unrelated card off its old column's list.
    if (carried || board->IsFinal(Object().Parent())) return;
    MoveScope move(*board);
    if (oldPar) {
        if (!Open) {
            ClickOld();
            return;
        }
        // Only the waste's newest card plays; the older ones fanned under it are only shown.
        if (IsWasteTop()) ClickOpenOld();
    } else if (Open) {
        ClickOpen();
    }
}

bool PokerBase::IsWasteTop() const {
    const SceneObject* waste = PokerMan::Instance != nullptr ? PokerMan::Instance->Waste() : nullptr;
    return waste != nullptr && waste->ChildCount() > 0 && waste->Child(waste->ChildCount() - 1) == &Object();
}

// Besides being open, a column card must be where its own x and y say: with x 3 and y 2 it has to
// be pokerList[2][1]. DropOnPile indexes with x after this check and relies on it.
bool PokerBase::CanCarry() const {
    const PokerMan* board = PokerMan::Instance;
    if (board == nullptr || !Open || board->IsFinal(Object().Parent())) return false;
    if (oldPar) return IsWasteTop();
    if (x < 1 || x > static_cast<int>(board->pokerList.size())) return false;
    const std::vector<PokerBase*>& column = board->pokerList[static_cast<size_t>(x - 1)];
    return y >= 1 && y <= static_cast<int>(column.size()) && column[static_cast<size_t>(y - 1)] == this;
}

bool PokerBase::DropOnColumn(int i) {
    PokerMan* board = PokerMan::Instance;
    if (board == nullptr || !CanCarry()) return false;
    MoveScope move(*board);
    const bool groupA = IsGroupA(type);
    // A card needs the other group under it, hence the Add and Sub pairs; oldPar picks the
    // single-card forms because a waste card is in no column list.
    return oldPar ? (groupA ? Add1(i) : Sub1(i)) : (groupA ? Add(i) : Sub(i));
}

bool PokerBase::DropOnPile(SceneObject& pile) {
    PokerMan* board = PokerMan::Instance;
    if (board == nullptr || !board->IsFinal(&pile) || !CanCarry()) return false;
    std::vector<PokerBase*>* column = nullptr;
    if (!oldPar) {
        column = &board->pokerList[static_cast<size_t>(x - 1)];
        if (column->back() != this) return false;
    }
    const std::vector<PokerBase*> held = PokerMan::CardsIn(&pile);
    // An ace goes onto whichever empty pile it was dropped on; on a pile topped by a 4, only the 5
    // of the same suit follows.
    const bool follows =
        held.empty() ? Number == 1 : held.back()->type == type && Number == held.back()->Number + 1;
    if (!follows) return false;
    MoveScope move(*board);
    // Nothing here resets x, y or oldPar once a card is on a pile, which is why Click and CanCarry
    // look at the parent first.
    PlaceCard(Object(), pile, {});
    if (column != nullptr) {
        column->pop_back();
        if (!column->empty()) column->back()->OpenPoker();
        board->LayColumn(x - 1);
    }
    return true;
}

void PokerBase::OpenPoker() {
    Open = true;
    if (text != nullptr) text->SetText(std::string(PokerSymbol(type)) + std::to_string(Number));
    if (index != nullptr) index->SetText(std::to_string(Number) + "\n" + std::string(PokerSymbol(type)));
    if (Mask != nullptr) Mask->SetActive(false);
}

void PokerBase::ShowFanned(bool fanned) {
    if (index == nullptr || text == nullptr) return;
    if (index->Object().ActiveSelf() != fanned) index->Object().SetActive(fanned);
    if (text->Object().ActiveSelf() == fanned) text->Object().SetActive(!fanned);
}

void PokerBase::ClosePoker() {
    Open = false;
    if (text != nullptr) text->SetText({});
    if (index != nullptr) index->SetText({});
    if (Mask != nullptr) Mask->SetActive(true);
}

void PokerBase::Init(int i, int j) {
    x = i;
    y = j;
    oldPar = false;
}

void PokerBase::SetValue(PokerValue value) {
    type = value.type;
    Number = value.Number;
    ShowFace();
    if (Open) OpenPoker();
}

void PokerBase::ShowFace() {
    const bool groupA = IsGroupA(type);
    const engine::Color ink = groupA ? colorA : colorB;
    if (text != nullptr) text->color = ink;
    if (index != nullptr) index->color = ink;
    if (symbol != nullptr) {
        symbol->color = ink;
        symbol->SetText(std::string(PokerSymbol(type)));
    }
    if (badge != nullptr) {
        badge->sprite = groupA ? badgeA : badgeB;
        badge->color = ink.WithAlpha(0.12f);
    }
}

void PokerBase::ClickOld() {
    PokerMan& board = *PokerMan::Instance;
    SceneObject* waste = board.Waste();
    if (waste == nullptr) return;
    PlaceCard(Object(), *waste, {});
    // PlaceCard has made this card the last child, so count - 2 is the previous newest card.
    // Turning a third card puts the second at -kWasteStep and the first at -2 * kWasteStep; from
    // the fourth on, older cards keep that last offset and lie stacked there.
    const size_t count = waste->ChildCount();
    if (count > 1) waste->Child(count - 2)->Transform().anchoredPosition = {-PokerMan::kWasteStep, 0.f};
    if (count > 2) waste->Child(count - 3)->Transform().anchoredPosition = {-2.f * PokerMan::kWasteStep, 0.f};
    OpenPoker();
}

// The result steers the tap: Moved and Refused end it, and only NoPile lets the card go on to the
// columns. With a pile of its suit showing a 4, a 5 is Moved and a 7 Refused; with no such pile
// both give NoPile.
PokerBase::FoundationTry PokerBase::ToFoundation() {
    PokerMan& board = *PokerMan::Instance;
    if (Number == 1) {
        for (SceneObject* pile : board.Final) {
            if (pile == nullptr || !PokerMan::CardsIn(pile).empty()) continue;
            PlaceCard(Object(), *pile, {});
            return FoundationTry::Moved;
        }
        return FoundationTry::Refused;
    }
    for (SceneObject* pile : board.Final) {
        if (pile == nullptr) continue;
        const std::vector<PokerBase*> cards = PokerMan::CardsIn(pile);
        if (cards.empty() || cards.back()->type != type) continue;
        if (Number != cards.back()->Number + 1) return FoundationTry::Refused;
        PlaceCard(Object(), *pile, {});
        return FoundationTry::Moved;
    }
    return FoundationTry::NoPile;
}

void PokerBase::ClickOpen() {
    PokerMan& board = *PokerMan::Instance;
    if (x < 1 || x > static_cast<int>(board.pokerList.size())) return;
    std::vector<PokerBase*>& column = board.pokerList[static_cast<size_t>(x - 1)];
    // A card with others on top of it moves with them onto a column; only a top card may go up.
    if (!column.empty() && column.back() == this) {
        switch (ToFoundation()) {
            case FoundationTry::Moved:
                // The node has moved but the list still ends with this card; it must go before
                // back() can mean the card uncovered.
                column.pop_back();
                if (!column.empty()) column.back()->OpenPoker();
                board.LayColumn(x - 1);
                return;
            case FoundationTry::Refused:
                return;
            case FoundationTry::NoPile:
                break;
        }
    }
    TryColumns(false);
}

void PokerBase::ClickOpenOld() {
    switch (ToFoundation()) {
        case FoundationTry::Moved:
        case FoundationTry::Refused:
            return;
        case FoundationTry::NoPile:
            break;
    }
    TryColumns(true);
}

void PokerBase::TryColumns(bool fromWaste) {
    const bool groupA = IsGroupA(type);
    // Several columns may take the card; it goes to the first of them.
    for (int i = 0; i < PokerMan::kColumns; ++i) {
        const bool moved = fromWaste ? (groupA ? Add1(i) : Sub1(i)) : (groupA ? Add(i) : Sub(i));
        if (moved) return;
    }
}

bool PokerBase::Accepts(int i, bool needsGroupA) const {
    const PokerMan* board = PokerMan::Instance;
    if (board == nullptr || i < 0 || i >= static_cast<int>(board->pokerList.size())) return false;
    if (i >= static_cast<int>(board->ContentPar.size()) ||
        board->ContentPar[static_cast<size_t>(i)] == nullptr)
        return false;
    const std::vector<PokerBase*>& column = board->pokerList[static_cast<size_t>(i)];
    // The empty case comes first because back() needs a card. Otherwise, a 6 of group A arrives
    // with needsGroupA false and fits only on a 7 outside group A.
    if (column.empty()) return Number == 13;
    const PokerBase& last = *column.back();
    return last.Number == Number + 1 && IsGroupA(last.type) == needsGroupA;
}

bool PokerBase::Add(int i) {
    return MoveRun(i, false);
}

bool PokerBase::Sub(int i) {
    return MoveRun(i, true);
}

bool PokerBase::Add1(int i) {
    return MoveSingle(i, false);
}

bool PokerBase::Sub1(int i) {
    return MoveSingle(i, true);
}

bool PokerBase::MoveRun(int i, bool needsGroupA) {
    PokerMan* board = PokerMan::Instance;
    if (board == nullptr || oldPar || x < 1 || x > static_cast<int>(board->pokerList.size())) return false;
    // Its own column never takes it: the run would be appended to the list it is taken from.
    if (i == x - 1 || !Accepts(i, needsGroupA)) return false;
    std::vector<PokerBase*>& source = board->pokerList[static_cast<size_t>(x - 1)];
    // A y of 0 wraps round to a huge index, which the size check below turns down.
    const size_t from = static_cast<size_t>(y - 1);
    if (from >= source.size() || source[from] != this) return false;
    std::vector<PokerBase*>& target = board->pokerList[static_cast<size_t>(i)];
    SceneObject& container = *board->ContentPar[static_cast<size_t>(i)];
    // The run is copied before the erase, since the loop needs the cards after they are gone from
    // the source. With five cards in the column and y 4, from is 3 and two cards move; on a target
    // holding three they take places 4 and 5.
    const std::vector<PokerBase*> run(source.begin() + static_cast<std::ptrdiff_t>(from), source.end());
    source.erase(source.begin() + static_cast<std::ptrdiff_t>(from), source.end());
    // Saved now because Init in the loop overwrites x of this card, the first of the run.
    const int sourceColumn = x - 1;
    for (PokerBase* card : run) {
        target.push_back(card);
        const int position = static_cast<int>(target.size());
        PlaceCard(card->Object(), container, {});
        card->Init(i + 1, position);
    }
    if (!source.empty()) source.back()->OpenPoker();
    board->LayColumn(i);
    board->LayColumn(sourceColumn);
    return true;
}

// No source list is touched, since a waste card is in none of the columns. Init also clears
// oldPar, so from then on the card is handled as a column card.
bool PokerBase::MoveSingle(int i, bool needsGroupA) {
    PokerMan* board = PokerMan::Instance;
    if (board == nullptr || !Accepts(i, needsGroupA)) return false;
    std::vector<PokerBase*>& target = board->pokerList[static_cast<size_t>(i)];
    target.push_back(this);
    const int position = static_cast<int>(target.size());
    Init(i + 1, position);
    PlaceCard(Object(), *board->ContentPar[static_cast<size_t>(i)], {});
    board->LayColumn(i);
    return true;
}
