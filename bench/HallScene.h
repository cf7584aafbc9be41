#pragma once
// The game's hall with a level table of a given size, its list dragged up and down: what one steady
// frame of the hall costs, and how that grows with the table.
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace bench {

struct HallScene {
    // Loads "Main" with a table of `tableEntries` entries (assets from the source tree, an in-memory
    // profile), goes to the hall and presses on the level list.
    static void Build(engine::Runtime& runtime, int tableEntries);
    // One frame with the pointer held and moving up and down over the list, then the draw list built.
    static void Step(engine::Runtime& runtime, engine::DrawList& list, int frame);
};

}  // namespace bench
