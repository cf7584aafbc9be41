// Google Benchmark of one steady frame of a line level while a line is drawn (runtime frame + draw list),
// and a fixed-frame mode for instruction counting under callgrind: `line_level_bench --frames N`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AllocationCounter.h"
#include "LineLevelScene.h"
#include "engine/core/Log.h"

namespace {

constexpr int kWarmup = 240;

void BM_LineLevelFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    engine::DrawList list;
    bench::LineLevelScene::Build(runtime);
    int frame = 0;
    for (; frame < kWarmup; ++frame) bench::LineLevelScene::Step(runtime, list, frame);
    alloc_counter::Start();
    for (auto _ : state) {
        bench::LineLevelScene::Step(runtime, list, frame++);
        benchmark::DoNotOptimize(list.Size());
    }
    const size_t allocations = alloc_counter::Stop();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["draw_commands"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_LineLevelFrame);

// Runs warm-up plus `frames` frames and prints the allocations of the counted frames.
int RunFixedFrames(int frames) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    engine::DrawList list;
    bench::LineLevelScene::Build(runtime);
    int frame = 0;
    for (; frame < kWarmup; ++frame) bench::LineLevelScene::Step(runtime, list, frame);
    alloc_counter::Start();
    for (int i = 0; i < frames; ++i) bench::LineLevelScene::Step(runtime, list, frame++);
    const size_t allocations = alloc_counter::Stop();
    std::printf("frames=%d allocations=%zu draw_commands=%zu\n", frames, allocations, list.Size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) return RunFixedFrames(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
