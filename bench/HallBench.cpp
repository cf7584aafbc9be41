// One steady frame of the hall while its list is dragged: `hall_bench [--entries N]` (the table size,
// 40 by default), or `hall_bench --entries N --frames N` for instruction counting.
#include <string>

#include "HallScene.h"
#include "SteadyFrameMain.h"

int main(int argc, char** argv) {
    const int entries = bench::TakeCountOption(argc, argv, "--entries", 40);
    const std::string name = "BM_HallFrame/" + std::to_string(entries);
    return bench::SteadyFrameMain(
        argc, argv, name.c_str(),
        {[entries](engine::Runtime& runtime) { bench::HallScene::Build(runtime, entries); },
         bench::HallScene::Step});
}
