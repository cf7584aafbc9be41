#pragma once
// One card of the patience game. A tap (`Click`, bound to the card's button) plays it by where it lies:
// a closed stock card turns onto the waste, the waste's newest card and a column's open cards go to a
// foundation or onto another column, and closed column cards do nothing. Cards on a foundation stay.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "levels/solitaire/PokerType.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

class PokerBase : public engine::Component {
public:
    PokerType type = PokerType::Add;
    int32_t Number = 1;  // 1 (first on a foundation) .. 13 (may start an empty column)
    bool Open = false;
    bool oldPar = true;            // in the stock or the waste rather than in a column
    engine::Text* text = nullptr;  // "+7" while open
    // The narrow corner, number over symbol: shown in place of `text` while the card lies fanned under a
    // newer waste card, where only its left strip shows.
    engine::Text* index = nullptr;
    engine::SceneObject* Mask = nullptr;  // the back, hidden while open
    int32_t x = 0;                        // 1-based column while in a column
    int32_t y = 0;                        // 1-based place in it (1 = deepest)

    // The rest of the face: the big symbol in the middle on a badge whose shape tells the colour group
    // apart without its colour (a circle for group A, a rounded square for group B).
    engine::Text* symbol = nullptr;
    engine::Image* badge = nullptr;
    const engine::Sprite* badgeA = nullptr;
    const engine::Sprite* badgeB = nullptr;
    engine::Color colorA = engine::Color::Black();
    engine::Color colorB = engine::Color::Black();

    // Under the finger in a drag: a release over it is the drop, not a tap.
    bool carried = false;

    // The tap handler.
    void Click();
    // Face up: the text shows symbol and number, the back goes.
    void OpenPoker();
    // Face down, text cleared: for the stock when the waste turns over and for a new deal.
    void ClosePoker();
    // Which corner shows: the narrow index while fanned under a newer waste card, else the text.
    void ShowFanned(bool fanned);
    // Column i (1-based), place j (1-based); no longer a stock or waste card.
    void Init(int i, int j);
    // Gives the card its suit and rank, and the face its colours and badge.
    void SetValue(PokerValue value);

    // Whether a drag may pick this card up: an open column card (it takes the cards on it along) or the
    // waste's newest card.
    bool CanCarry() const;
    // A drop onto column i (0-based) or onto a foundation pile: played when the rules take it there, as one
    // move; only a single card goes onto a pile. Each returns whether the card moved.
    bool DropOnColumn(int i);
    bool DropOnPile(engine::SceneObject& pile);

    // Moves this column card and every card on top of it onto column i (0-based) when that column takes
    // it: Add for suits of group A, Sub for group B. Each returns whether the run moved.
    bool Add(int i);
    bool Sub(int i);
    // The same for a single waste card.
    bool Add1(int i);
    bool Sub1(int i);

private:
    enum class FoundationTry { Moved, Refused, NoPile };

    bool IsWasteTop() const;
    void ClickOld();
    void ClickOpen();
    void ClickOpenOld();
    // Foundation rule: an ace to the first empty pile; another card onto the pile showing its suit when it
    // follows on, else refused; NoPile when no pile shows its suit.
    FoundationTry ToFoundation();
    // Whether column i (0-based) takes this card, with `needsGroupA` the group its last card must be in.
    bool Accepts(int i, bool needsGroupA) const;
    bool MoveRun(int i, bool needsGroupA);
    bool MoveSingle(int i, bool needsGroupA);
    void TryColumns(bool fromWaste);
    void ShowFace();
};
