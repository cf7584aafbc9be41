#pragma once
// Carries a card under the finger, with the cards that lie on it, and lets it go onto the column or the
// foundation pile under the finger when the rules take it there; anywhere else it goes back to where it
// lay. A press that never moves past the event system's drag threshold stays a tap for the card's button.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class SceneObject;
}
class PokerBase;

class PokerDrag : public engine::Component,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
public:
    bool Carrying() const { return !carried_.empty(); }

    // Picks the card (and its run) up when the rules let it move, and draws it over every pile.
    void OnBeginDrag(const engine::PointerEventData& data) override;
    // Keeps the carried cards where the finger holds them.
    void OnDrag(const engine::PointerEventData& data) override;
    // Puts the cards back and plays them at the point let go, when something there takes them.
    void OnEndDrag(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    // A press lost without a release (the event system disabled, another press) puts the cards back.
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Carried {
        PokerBase* card = nullptr;
        engine::SceneObject* parent = nullptr;
        size_t sibling = 0;
        engine::Vec2 place{};  // anchored position in the parent
        engine::Vec3 start{};  // world position when picked up
    };

    void Follow(engine::Vec2 point);
    void PutBack();
    void Drop(PokerBase& card, engine::Vec2 point);

    std::vector<Carried> carried_;
    engine::Vec2 pressedAt_{};
};
