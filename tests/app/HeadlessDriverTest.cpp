/*
 * Checks that HeadlessDriver advances a Runtime in whole frames of a fixed step, and that pointer
 * changes made on the driver show up in the runtime's input at the next frame.
 */
#include <gtest/gtest.h>

#include "app/automation/HeadlessDriver.h"
#include "engine/runtime/Runtime.h"

namespace app {
namespace {

TEST(HeadlessDriver, RunsWholeFixedFrames) {
    engine::Runtime runtime;
    HeadlessDriver driver(runtime);
    driver.RunSeconds(1.0);
    EXPECT_EQ(runtime.TimeData().frameCount, 60u);
    EXPECT_NEAR(runtime.TimeData().unscaledTime, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(runtime.TimeData().unscaledDeltaTime, 1.f / 60.f);
    driver.RunSeconds(0.01);  // less than a frame still runs one
    EXPECT_EQ(driver.Clock().Frames(), 61u);

    // With a step of 0.1 s, half a second is 5 frames, which takes the count from 61 to 66.
    driver.Clock().SetStep(0.1f);
    driver.RunSeconds(0.5);
    EXPECT_EQ(runtime.TimeData().frameCount, 66u);
}

TEST(HeadlessDriver, PointerStateReachesTheRuntime) {
    engine::Runtime runtime;
    HeadlessDriver driver(runtime);
    driver.SetPointer(true, {100.f, 200.f});
    driver.Frame();
    EXPECT_TRUE(runtime.Input().Pointer().down);
    // The press was "down" for one frame only; from the next frame it is "held", and moving does
    // not start a new press.
    driver.MovePointer({150.f, 250.f});
    driver.Frame();
    EXPECT_TRUE(runtime.Input().Pointer().held);
    EXPECT_FALSE(runtime.Input().Pointer().down);
    EXPECT_EQ(runtime.Input().Pointer().position, engine::Vec2(150.f, 250.f));
    driver.SetPointer(false, {150.f, 250.f});
    driver.Frame();
    EXPECT_TRUE(runtime.Input().Pointer().up);
}

}  // namespace
}  // namespace app
