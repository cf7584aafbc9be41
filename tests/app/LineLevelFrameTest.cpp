/*
 * Plays a level in which a line is being drawn and requires that, after a warm-up, further frames
 * make no allocation.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "LineLevelScene.h"
#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "levels/Contral.h"

namespace {

TEST(LineLevelFrame, DrawingALineAllocatesNothingOnceWarm) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    engine::DrawList list;
    bench::LineLevelScene::Build(runtime);
    ASSERT_NE(GamePlay::Instance, nullptr);
    ASSERT_EQ(GamePlay::Instance->GameState, GameState::Gaming);
    ASSERT_NE(GamePlay::Instance->contral, nullptr);
    int frame = 0;
    // The warm-up keeps first-time allocations out of the count. The frame number then runs on
    // into the counted loop, so the motion continues without a jump.
    for (; frame < 240; ++frame) bench::LineLevelScene::Step(runtime, list, frame);
    ASSERT_TRUE(GamePlay::Instance->contral->isTexture) << "the line is being drawn";
    alloc_counter::Start();
    for (int i = 0; i < 240; ++i) bench::LineLevelScene::Step(runtime, list, frame++);
    EXPECT_EQ(alloc_counter::Stop(), 0u);
    // An empty picture would allocate nothing either, so the list must hold real drawing.
    EXPECT_GT(list.Size(), 40u);
    engine::Log::SetConsole(true);
}

}  // namespace
