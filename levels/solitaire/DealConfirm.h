#pragma once
// The question before a new deal throws away a game in progress: Deal deals again; Play on (and the back
// action) closes it and leaves the board as it was.
#include "engine/scene/Component.h"

class PokerMan;

class DealConfirm : public engine::Component {
public:
    PokerMan* board = nullptr;  // borrowed: the board that would deal

    // Deals again and closes the question.
    void OnClickDeal();
    // Closes the question; the game goes on.
    void OnClickKeep();
};
