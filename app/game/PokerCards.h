#pragma once
// The cards of the patience game and their look: a white face with the suit symbol and rank at the top
// (readable in a column's 60-unit strip), a large symbol on a badge in the middle, and the back.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
class PokerBase;

namespace app::game {

inline constexpr engine::Vec2 kCardSize{96.f, 134.f};

// A card under `parent`, closed, with a button that calls PokerBase::Click.
PokerBase& BuildCard(engine::SceneObject& parent, int index);
// An outline of a card place with a faint hint in it ("1" on a foundation, "13" on a column).
engine::SceneObject& BuildCardSlot(engine::SceneObject& parent, const char* name, engine::Vec2 top,
                                   const char* hint);

}  // namespace app::game
