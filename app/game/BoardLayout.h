#pragma once
// Where the cells of the two line boards sit on the canvas. The guide animation of level 1 is authored
// against the same numbers, so that the finger lands on the cells.
#include <array>

#include "engine/core/Math.h"

namespace app::game {

struct BoardLayout {
    int pairs = 3;
    float cellSize = 200.f;     // the rounded plate
    float pictureSize = 160.f;  // the picture on it
    float rowPitch = 260.f;     // centre to centre
    float centreY = 635.f;      // of the column
    float leftX = 170.f;
    float rightX = 550.f;

    // Centre of a cell in canvas units; row 0 is the top row.
    engine::Vec2 CellCentre(bool left, int row) const {
        const float top = centreY + rowPitch * static_cast<float>(pairs - 1) * 0.5f;
        return {left ? leftX : rightX, top - rowPitch * static_cast<float>(row)};
    }
};

// The 3-pair board (GameAr[0]) and the 4-pair board (GameAr[1]).
inline constexpr BoardLayout kThreePairs{3, 200.f, 160.f, 260.f, 635.f, 170.f, 550.f};
inline constexpr BoardLayout kFourPairs{4, 184.f, 150.f, 208.f, 635.f, 170.f, 550.f};

// Level 1 shows its right pictures 2, 0, 1 from the top (the line board's fixed first arrangement):
// the row of the right cell that shows picture p.
inline constexpr std::array<int, 3> kLevelOneRightRow{1, 2, 0};

}  // namespace app::game
