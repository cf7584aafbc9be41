#pragma once
// Where every card of the patience board lies, face and place: what an undo puts back.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

class PokerMan;

struct CardPlace {
    // 0 the stock, 1 the waste, 2..5 the foundations, 6..12 the columns.
    uint8_t container = 0;
    uint8_t order = 0;  // child order in the container
    bool open = false;
    bool oldPar = true;
    int32_t x = 0;
    int32_t y = 0;
    engine::Vec2 position{};
    bool operator==(const CardPlace&) const = default;
};

// Indexed like PokerMan::Cards().
struct BoardSnapshot {
    std::array<CardPlace, 52> cards{};
    bool operator==(const BoardSnapshot&) const = default;
};

BoardSnapshot CaptureBoard(const PokerMan& board);
// Puts every card back: container, child order, face, fields and position; rebuilds the column lists.
void RestoreBoard(PokerMan& board, const BoardSnapshot& snapshot);
