#pragma once
// A scene of UI objects of every common kind, with a pulsing tween, a waiting step sequence and a
// pointer being dragged across it: what one steady frame of a screen costs.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace bench {

struct FrameScene {
    // Builds `objects` UI objects (images, texts and buttons in a grid) under one canvas, and `inactive`
    // more of them under an inactive panel.
    static void Build(engine::Runtime& runtime, int objects, int inactive = 0);
    // One frame: the pointer held and moving along a fixed path, then the draw list built.
    static void Step(engine::Runtime& runtime, engine::DrawList& list, int frame);
};

}  // namespace bench
