#pragma once
// The shared main() of the steady-frame benchmarks: a Google Benchmark of one frame of a scene after a
// warm-up (with allocations per frame as a counter), and `--frames N` for instruction counting under
// callgrind, which prints the allocations of the counted frames.
#include <functional>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace bench {

struct SteadyScene {
    std::function<void(engine::Runtime&)> build;
    std::function<void(engine::Runtime&, engine::DrawList&, int frame)> step;
};

int SteadyFrameMain(int argc, char** argv, const char* name, SteadyScene scene);

// Takes `NAME N` (e.g. --entries, the size of the level table to play with) out of the arguments;
// `fallback` when it is not given.
int TakeCountOption(int& argc, char** argv, const char* name, int fallback);

}  // namespace bench
