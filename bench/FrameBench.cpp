// One steady frame of a UI scene (runtime frame + draw list) of 100 objects, or `--objects N`, with
// `--inactive N` more under an inactive panel: `frame_bench`, or `frame_bench ... --frames N` for
// instruction counting.
#include <string>

#include "FrameScene.h"
#include "SteadyFrameMain.h"

int main(int argc, char** argv) {
    const int objects = bench::TakeCountOption(argc, argv, "--objects", 100);
    const int inactive = bench::TakeCountOption(argc, argv, "--inactive", 0);
    const std::string name = "BM_UiFrame/" + std::to_string(objects) + "/" + std::to_string(inactive);
    return bench::SteadyFrameMain(
        argc, argv, name.c_str(),
        {[objects, inactive](engine::Runtime& rt) { bench::FrameScene::Build(rt, objects, inactive); },
         bench::FrameScene::Step});
}
