// One steady frame of the yard with the car being driven (physics, joystick, camera follow, draw list):
// `yard_bench`, or `yard_bench --frames N` for instruction counting.
#include "SteadyFrameMain.h"
#include "YardScene.h"

int main(int argc, char** argv) {
    return bench::SteadyFrameMain(argc, argv, "BM_YardFrame",
                                  {bench::YardScene::Build, bench::YardScene::Step});
}
