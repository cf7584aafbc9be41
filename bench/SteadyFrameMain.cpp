/*
 * Measures a scene's steady frame in one of two ways: a fixed number of frames with a printed
 * allocation count, or a registered Google Benchmark. Both go through Prepare first, so building
 * and warming up stay outside the counted frames. The frame number runs on from the warm-up, which
 * keeps a scene's scripted motion continuous.
 */
#include "SteadyFrameMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "AllocationCounter.h"
#include "engine/core/Log.h"

namespace bench {
namespace {

constexpr int kWarmup = 240;

// Builds the scene and runs the warm-up; returns the next frame number.
int Prepare(const SteadyScene& scene, engine::Runtime& runtime, engine::DrawList& list) {
    engine::Log::SetConsole(false);
    scene.build(runtime);
    int frame = 0;
    for (; frame < kWarmup; ++frame) scene.step(runtime, list, frame);
    return frame;
}

int RunFixedFrames(const SteadyScene& scene, int frames) {
    engine::Runtime runtime;
    engine::DrawList list;
    int frame = Prepare(scene, runtime, list);
    alloc_counter::Start();
    for (int i = 0; i < frames; ++i) scene.step(runtime, list, frame++);
    const size_t allocations = alloc_counter::Stop();
    std::printf("frames=%d allocations=%zu draw_commands=%zu\n", frames, allocations, list.Size());
    return 0;
}

}  // namespace

int SteadyFrameMain(int argc, char** argv, const char* name, SteadyScene scene) {
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) return RunFixedFrames(scene, std::atoi(argv[2]));
    // Google Benchmark may call this body several times with different iteration counts, so each
    // call builds and warms up its own runtime.
    benchmark::RegisterBenchmark(name, [scene](benchmark::State& state) {
        engine::Runtime runtime;
        engine::DrawList list;
        int frame = Prepare(scene, runtime, list);
        alloc_counter::Start();
        for (auto _ : state) {
            scene.step(runtime, list, frame++);
            benchmark::DoNotOptimize(list.Size());
        }
        const size_t allocations = alloc_counter::Stop();
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        state.counters["draw_commands"] = static_cast<double>(list.Size());
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Compacts argv in place while reading it: `bench --entries 50 --frames 9` returns 50 and leaves
// `bench --frames 9` with argc 3. A name with no value after it stays in the arguments, and the
// last of several wins.
int TakeCountOption(int& argc, char** argv, const char* name, int fallback) {
    int count = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return count;
}

}  // namespace bench
