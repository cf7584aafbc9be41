// One steady frame of a line level while a line is drawn (runtime frame + draw list):
// `line_level_bench`, or `line_level_bench --frames N` for instruction counting.
#include "LineLevelScene.h"
#include "SteadyFrameMain.h"

int main(int argc, char** argv) {
    return bench::SteadyFrameMain(argc, argv, "BM_LineLevelFrame",
                                  {bench::LineLevelScene::Build, bench::LineLevelScene::Step});
}
