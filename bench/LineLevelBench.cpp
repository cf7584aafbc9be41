// One steady frame of a line level while a line is drawn (runtime frame + draw list):
// `line_level_bench [--entries N]` (the table size, the shipped table by default), or
// `line_level_bench --entries N --frames N` for instruction counting.
#include <string>

#include "LineLevelScene.h"
#include "SteadyFrameMain.h"

int main(int argc, char** argv) {
    const int entries = bench::TakeCountOption(argc, argv, "--entries", 0);
    const std::string name =
        entries > 0 ? "BM_LineLevelFrame/" + std::to_string(entries) : "BM_LineLevelFrame";
    return bench::SteadyFrameMain(
        argc, argv, name.c_str(),
        {[entries](engine::Runtime& runtime) { bench::LineLevelScene::Build(runtime, entries); },
         bench::LineLevelScene::Step});
}
