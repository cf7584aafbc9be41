#pragma once
// The yard on its own with the car being driven: the pointer held on the touch area, the joystick pushed
// right and then left in turns, so the car rolls to and fro over the first bumps. What one steady frame of
// the yard costs.
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace bench {

struct YardScene {
    // Loads "Garage" (assets from the source tree, an in-memory profile), lets it settle and presses.
    static void Build(engine::Runtime& runtime);
    // One frame with the joystick held, then the draw list built.
    static void Step(engine::Runtime& runtime, engine::DrawList& list, int frame);
};

}  // namespace bench
