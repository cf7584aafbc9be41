#pragma once
// The game's main scene on level 1 with a line being drawn: the pointer pressed on the first left cell and
// then held, moving round the board. What one steady frame of play costs.
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace bench {

struct LineLevelScene {
    // Loads "Main" (assets from the source tree, an in-memory profile; the shipped table, or one grown to
    // `tableEntries` entries) and plays until level 1 is on screen and the first left cell has been pressed.
    static void Build(engine::Runtime& runtime, int tableEntries = 0);
    // One frame with the pointer held and moving along a circle over the board, then the draw list built.
    static void Step(engine::Runtime& runtime, engine::DrawList& list, int frame);
};

}  // namespace bench
