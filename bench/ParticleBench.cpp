// One steady frame of a UI particle effect with 200 live particles and trails (simulation, bake, draw
// list): `particle_bench`, or `particle_bench --frames N` for instruction counting.
#include "ParticleScene.h"
#include "SteadyFrameMain.h"

int main(int argc, char** argv) {
    return bench::SteadyFrameMain(argc, argv, "BM_ParticleFrame",
                                  {bench::ParticleScene::Build, bench::ParticleScene::Step});
}
