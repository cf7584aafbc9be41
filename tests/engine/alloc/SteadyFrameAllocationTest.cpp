/*
 * Measures heap allocations over 240 frames of two benchmark scenes and expects none. Each test
 * first runs unmeasured frames, so buffers that grow on first use are already large enough.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "FrameScene.h"
#include "ParticleScene.h"
#include "engine/core/Log.h"

namespace {

TEST(SteadyFrame, HundredObjectUiFrameAllocatesNothingOnceWarm) {
    engine::Runtime runtime;
    engine::DrawList list;
    bench::FrameScene::Build(runtime, 100);
    int frame = 0;
    for (; frame < 240; ++frame) bench::FrameScene::Step(runtime, list, frame);
    alloc_counter::Start();
    // The frame number carries on from the warm-up, so the scene continues instead of starting
    // again.
    for (int i = 0; i < 240; ++i) bench::FrameScene::Step(runtime, list, frame++);
    EXPECT_EQ(alloc_counter::Stop(), 0u);
    // Guards against a hollow pass: a scene that drew nothing would not allocate either.
    EXPECT_GT(list.Size(), 90u);
}

TEST(SteadyFrame, TwoHundredLiveUiParticlesWithTrailsAllocateNothingOnceWarm) {
    engine::Runtime runtime;
    engine::DrawList list;
    bench::ParticleScene::Build(runtime);
    int frame = 0;
    for (; frame < 120; ++frame) bench::ParticleScene::Step(runtime, list, frame);
    alloc_counter::Start();
    for (int i = 0; i < 240; ++i) bench::ParticleScene::Step(runtime, list, frame++);
    EXPECT_EQ(alloc_counter::Stop(), 0u);
    // The live count may drift by up to five around its target.
    EXPECT_NEAR(bench::ParticleScene::LiveParticles(runtime), bench::ParticleScene::kLiveParticles, 5);
}

}  // namespace
