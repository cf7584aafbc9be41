#pragma once
// A UI particle effect with about 200 live particles and their trails, baked and drawn every frame: what
// one steady frame of confetti costs.
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace bench {

struct ParticleScene {
    static constexpr int kLiveParticles = 200;
    static void Build(engine::Runtime& runtime);
    // One frame of the runtime, then the draw list (which bakes the particles).
    static void Step(engine::Runtime& runtime, engine::DrawList& list, int frame);
    // Live particles of the scene's effect.
    static int LiveParticles(engine::Runtime& runtime);
};

}  // namespace bench
