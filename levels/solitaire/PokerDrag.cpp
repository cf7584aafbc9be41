/*
 * Carries cards under the pointer by lifting their objects out of their containers for a while.
 * Picking up records where each object was, following changes only world positions, and putting
 * back restores the records, so carrying leaves the board's column lists alone. A release first
 * restores the cards and only then offers the front one to the container hit. carried_ ties the
 * steps together: while it is empty, the later handlers do nothing.
 */
#include "levels/solitaire/PokerDrag.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "levels/solitaire/PokerBase.h"
#include "levels/solitaire/PokerMan.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// A pile takes a drop inside a card's outline hung from its top; a column anywhere below its top within
// its card's width, so that a long column is hit wherever its last card lies.
bool InPile(const SceneObject& pile, Vec2 size, Vec2 point) {
    const engine::Vec3 top = pile.Transform().Position();
    return point.x >= top.x - size.x * 0.5f && point.x <= top.x + size.x * 0.5f && point.y <= top.y &&
           point.y >= top.y - size.y;
}

bool InColumn(const SceneObject& column, Vec2 size, Vec2 point) {
    const engine::Vec3 top = column.Transform().Position();
    return point.x >= top.x - size.x * 0.5f && point.x <= top.x + size.x * 0.5f && point.y <= top.y;
}

}  // namespace

void PokerDrag::Awake() {
    carried_.reserve(PokerMan::kCards);
}

void PokerDrag::OnBeginDrag(const engine::PointerEventData& data) {
    PokerMan* board = PokerMan::Instance;
    PokerBase* card = Object().GetComponent<PokerBase>();
    // A second begin while cards are carried is ignored, as it would record their lifted places as
    // the ones to return to.
    if (board == nullptr || card == nullptr || Carrying() || !card->CanCarry()) return;
    auto take = [this](PokerBase& taken) {
        SceneObject& object = taken.Object();
        carried_.push_back({&taken, object.Parent(), object.SiblingIndex(),
                            object.Transform().anchoredPosition, object.Transform().Position()});
    };
    if (card->oldPar) {
        take(*card);
    } else {
        // x and y count from 1 here: a card with x = 3 and y = 5 takes pokerList[2] from index 4
        // to its end. Cards with oldPar set go alone above; ClickNewDeal leaves their x and y at
        // 0, which would index outside the lists.
        const std::vector<PokerBase*>& column = board->pokerList[static_cast<size_t>(card->x - 1)];
        for (size_t j = static_cast<size_t>(card->y - 1); j < column.size(); ++j) take(*column[j]);
    }
    pressedAt_ = data.pressPosition;
    // Lifting starts only after every place is recorded, because taking one card out shifts the
    // sibling indices of those behind it.
    for (Carried& c : carried_) {
        SceneObject& object = c.card->Object();
        SceneObject* layer = board->DragLayer != nullptr ? board->DragLayer : c.parent;
        if (object.Parent() != layer) {
            object.SetParent(layer, true);
        } else {
            object.SetAsLastSibling();
        }
        c.card->carried = true;
    }
    Follow(data.position);
}

void PokerDrag::OnDrag(const engine::PointerEventData& data) {
    if (Carrying()) Follow(data.position);
}

void PokerDrag::OnEndDrag(const engine::PointerEventData& data) {
    if (!Carrying()) return;
    PokerBase& card = *carried_.front().card;
    PutBack();
    Drop(card, data.position);
}

void PokerDrag::LateUpdate() {
    if (!Carrying()) return;
    const engine::EventSystem* events = engine::EventSystem::Current();
    const bool held =
        events != nullptr && events->PointerData().dragging && events->PointerData().pointerDrag == &Object();
    if (!held) PutBack();
}

void PokerDrag::OnDisable() {
    PutBack();
}

void PokerDrag::Follow(Vec2 point) {
    // Measured from the press and not from the last event, so no error builds up: pressed at (100,
    // 200) and now at (130, 180), each card lies at its start plus (30, -20).
    const engine::Vec3 offset{point - pressedAt_};
    for (const Carried& c : carried_) c.card->Object().Transform().SetPosition(c.start + offset);
}

void PokerDrag::PutBack() {
    // Cards go back in pick-up order, so siblings 4, 5 and 6 each find the ones before them
    // already in place.
    for (const Carried& c : carried_) {
        SceneObject& object = c.card->Object();
        if (c.parent != nullptr && object.Parent() != c.parent) object.SetParent(c.parent);
        object.SetSiblingIndex(c.sibling);
        object.Transform().anchoredPosition = c.place;
        c.card->carried = false;
    }
    carried_.clear();
}

void PokerDrag::Drop(PokerBase& card, Vec2 point) {
    PokerMan* board = PokerMan::Instance;
    if (board == nullptr) return;
    const engine::Rect rect = card.Object().Transform().WorldRect();
    const Vec2 size{rect.width, rect.height};
    // Piles are tried before columns, since a column reaches down without limit; the first
    // container hit ends the search, whatever the card does there.
    for (SceneObject* pile : board->Final) {
        if (pile != nullptr && InPile(*pile, size, point)) {
            card.DropOnPile(*pile);
            return;
        }
    }
    for (size_t i = 0; i < board->ContentPar.size(); ++i) {
        const SceneObject* column = board->ContentPar[i];
        if (column != nullptr && InColumn(*column, size, point)) {
            card.DropOnColumn(static_cast<int>(i));
            return;
        }
    }
}
