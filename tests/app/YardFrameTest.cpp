#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "YardScene.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace {

TEST(YardFrame, DrivingAllocatesNothingOnceWarm) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    engine::DrawList list;
    bench::YardScene::Build(runtime);
    engine::SceneObject* car = runtime.Scenes().FindObject("/YardWorld/Car");
    ASSERT_NE(car, nullptr);
    const float startX = car->Transform().Position().x;
    // Both ways once, so the pool has made its dust puffs and every contact has been seen.
    int frame = 0;
    for (; frame < 720; ++frame) bench::YardScene::Step(runtime, list, frame);
    EXPECT_NE(car->Transform().Position().x, startX) << "the car is being driven";
    alloc_counter::Start();
    for (int i = 0; i < 240; ++i) bench::YardScene::Step(runtime, list, frame++);
    EXPECT_EQ(alloc_counter::Stop(), 0u);
    EXPECT_GT(list.Size(), 10u);
    engine::Log::SetConsole(true);
}

}  // namespace
