// One steady frame of a 100-object UI scene (runtime frame + draw list): `frame_bench`, or
// `frame_bench --frames N` for instruction counting.
#include "FrameScene.h"
#include "SteadyFrameMain.h"

int main(int argc, char** argv) {
    return bench::SteadyFrameMain(
        argc, argv, "BM_UiFrame",
        {[](engine::Runtime& rt) { bench::FrameScene::Build(rt, 100); }, bench::FrameScene::Step});
}
