/*
 * Runs a deal from shuffled values to the win banner, with the scene tree as the record of which
 * card lies where and pokerList as the ordered view of the columns. Init rebuilds and shuffles the
 * values, writes them onto the card objects and deals from the end of the stock's children. Moves
 * are bracketed by BeginMove and EndMove, which compare whole-board snapshots; the snapshots kept
 * in history_ serve both undo and the move count. Refresh then derives the texts, the banner and
 * the fanned waste from that state.
 */
#include "levels/solitaire/PokerMan.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Text.h"
#include "levels/solitaire/PokerBase.h"

using engine::SceneObject;

PokerMan* PokerMan::Instance = nullptr;

namespace {

constexpr PokerType kSuitOrder[] = {PokerType::Add, PokerType::Sub, PokerType::Mul, PokerType::Div};

std::string CardName(const PokerValue& value) {
    constexpr const char* kSuitNames[] = {"Add", "Sub", "Mul", "Div"};
    return kSuitNames[static_cast<int>(value.type)] + std::to_string(value.Number);
}

}  // namespace

void PlaceCard(SceneObject& card, SceneObject& container, engine::Vec2 position) {
    card.SetParent(&container);
    card.SetAsLastSibling();
    card.Transform().anchoredPosition = position;
}

void PokerMan::Start() {
    Instance = this;
    Init();
}

void PokerMan::OnDestroy() {
    // Only the current board clears the pointer, so one destroyed after another has started leaves
    // the newer one in place.
    if (Instance == this) Instance = nullptr;
}

std::vector<PokerBase*> PokerMan::CardsIn(const SceneObject* container) {
    std::vector<PokerBase*> cards;
    if (container == nullptr) return cards;
    for (size_t i = 0; i < container->ChildCount(); ++i)
        if (PokerBase* card = container->Child(i)->GetComponent<PokerBase>()) cards.push_back(card);
    return cards;
}

SceneObject* PokerMan::Waste() const {
    return Parents.size() > 1 ? Parents[1] : nullptr;
}

bool PokerMan::IsFinal(const SceneObject* container) const {
    return container != nullptr && std::find(Final.begin(), Final.end(), container) != Final.end();
}

bool PokerMan::IsWon() const {
    // Only the number of cards counts here; their order on the piles is not looked at, and a null
    // pile adds 0.
    size_t onFoundations = 0;
    for (const SceneObject* pile : Final) onFoundations += CardsIn(pile).size();
    return onFoundations == kCards;
}

void PokerMan::Init() {
    // Collected only once, while every card still lies under the board; later deals reuse the
    // list, and ClickNewDeal gathers the cards from it.
    if (cards_.empty()) cards_ = CardsIn(&Object());
    if (cards_.size() != kCards)
        engine::Log::Warning("the card board holds " + std::to_string(cards_.size()) + " cards, not 52");
    for (int k = 0; k < kCards; ++k) {
        // Ranks run 1 to 13 within each suit: k = 11 gives 12, k = 12 gives 0 and so 13, and k =
        // 13 starts the next suit at 1.
        const int number = (k + 1) % 13;
        pokers[static_cast<size_t>(k)] = {kSuitOrder[k / 13], number == 0 ? 13 : number};
    }
    SortPoker();
    const std::vector<PokerBase*> children = CardsIn(&Object());
    for (size_t k = 0; k < children.size() && k < pokers.size(); ++k) {
        children[k]->SetValue(pokers[k]);
        children[k]->Object().SetName(CardName(pokers[k]));
    }
    InitLevel();
    Refresh();
}

void PokerMan::SortPoker() {
    for (int k = 0; k < kCards; ++k) {
        const int other = engine::Random::Range(0, kCards);
        if (other != k) std::swap(pokers[static_cast<size_t>(k)], pokers[static_cast<size_t>(other)]);
    }
}

void PokerMan::InitLevel() {
    pokerList.clear();
    for (int c = 1; c <= kColumns; ++c) {
        pokerList.emplace_back();
        std::vector<PokerBase*>& column = pokerList.back();
        SceneObject* container =
            static_cast<size_t>(c - 1) < ContentPar.size() ? ContentPar[static_cast<size_t>(c - 1)] : nullptr;
        // The empty list stays in pokerList, so that index c - 1 still means column c for the
        // columns after a missing one.
        if (container == nullptr) {
            engine::Log::Warning("the card board has no column " + std::to_string(c));
            continue;
        }
        for (int j = 1; j <= c; ++j) {
            // Read anew for each card, because PlaceCard takes the dealt one out of the board. The
            // full deal uses 1 + 2 + ... + 7 = 28 cards and leaves 24.
            const std::vector<PokerBase*> stock = CardsIn(&Object());
            if (stock.empty()) break;
            PokerBase& card = *stock.back();
            PlaceCard(card.Object(), *container, {0.f, -kColumnStep * static_cast<float>(j - 1)});
            card.Init(c, j);
            column.push_back(&card);
            if (j == c) card.OpenPoker();
        }
        LayColumn(c - 1);
    }
}

float PokerMan::ColumnStep(size_t count) const {
    if (count < 2) return kColumnStep;
    // With ColumnRoom 600, 11 cards have 10 gaps of 60 and keep the full step, while 13 cards have
    // 12 gaps and close up to 50. An infinite room leaves kColumnStep, and a negative one gives 0.
    const float fits = ColumnRoom / static_cast<float>(count - 1);
    return std::max(0.f, std::min(kColumnStep, fits));
}

void PokerMan::LayColumn(int i) {
    if (i < 0 || i >= static_cast<int>(pokerList.size())) return;
    const std::vector<PokerBase*>& column = pokerList[static_cast<size_t>(i)];
    const float step = ColumnStep(column.size());
    for (size_t j = 0; j < column.size(); ++j)
        column[j]->Object().Transform().anchoredPosition = {0.f, -step * static_cast<float>(j)};
}

void PokerMan::BeginMove() {
    // Only the outermost call takes the snapshot, so moves started within a move are undone
    // together with it.
    if (moveDepth_++ == 0) pending_ = CaptureBoard(*this);
}

void PokerMan::EndMove() {
    if (moveDepth_ == 0 || --moveDepth_ > 0) return;
    // A tap that left the board as it was adds no history entry and so does not count as a move.
    if (CaptureBoard(*this) == pending_) return;
    history_.push_back(pending_);
    Refresh();
}

void PokerMan::ClickStock() {
    SceneObject* waste = Waste();
    if (waste == nullptr || !CardsIn(&Object()).empty()) return;
    const std::vector<PokerBase*> turned = CardsIn(waste);
    if (turned.empty()) return;
    BeginMove();
    // Walks from the newest card to the oldest: a waste of A, B, C is placed as C, B, A, which
    // makes A the last child and so the top of the stock.
    for (auto card = turned.rbegin(); card != turned.rend(); ++card) {
        PlaceCard((*card)->Object(), Object(), {});
        (*card)->ClosePoker();
    }
    EndMove();
}

void PokerMan::ClickUndo() {
    if (history_.empty()) return;
    RestoreBoard(*this, history_.back());
    // Popped only after the restore, which reads the entry by reference.
    history_.pop_back();
    Refresh();
}

void PokerMan::ClickNewDeal() {
    for (PokerBase* card : cards_) {
        PlaceCard(card->Object(), Object(), {});
        card->ClosePoker();
        card->oldPar = true;
        card->x = 0;
        card->y = 0;
    }
    // Cleared before Init, whose Refresh shows the number of history entries as the move count.
    history_.clear();
    Init();
}

void PokerMan::Refresh() {
    // Every change of the waste is a move, so the fanned cards' corners follow it here.
    const SceneObject* waste = Waste();
    const size_t wasteCount = waste != nullptr ? waste->ChildCount() : 0;
    for (PokerBase* card : cards_) {
        const SceneObject& object = card->Object();
        // The parent test comes first: a card lying in the waste proves wasteCount is at least 1,
        // so wasteCount - 1 cannot wrap round.
        card->ShowFanned(waste != nullptr && object.Parent() == waste &&
                         waste->Child(wasteCount - 1) != &object);
    }
    const int moves = Moves();
    if (MovesText != nullptr) engine::SetTextKey(*MovesText, "cards.moves", {std::to_string(moves)});
    const bool won = IsWon();
    if (WinText != nullptr && won) engine::SetTextCount(*WinText, "cards.won", moves);
    if (WinBanner != nullptr && WinBanner->ActiveSelf() != won) WinBanner->SetActive(won);
}
