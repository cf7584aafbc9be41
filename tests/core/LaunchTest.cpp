/*
 * Runs a start-up component through its life: it waits, loads the scene named Main once, then
 * takes itself down. Both scenes are small registered callbacks, so the test can count loads and
 * look up what they leave behind.
 */
#include <gtest/gtest.h>

#include "core/Launch.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace {

using engine::testing::RunUntil;

TEST(LaunchTest, LoadsMainAfterHalfASecondAndTwoFramesThenRemovesItself) {
    engine::Runtime rt;
    int mainLoads = 0;
    rt.Scenes().RegisterScene(
        "Launch", [](engine::Scene&) { engine::SceneObject::Create("Launch").AddComponent<Launch>(); });
    rt.Scenes().RegisterScene("Main", [&mainLoads](engine::Scene&) {
        ++mainLoads;
        engine::SceneObject::Create("MainRoot");
    });
    rt.Scenes().LoadScene("Launch");
    ASSERT_NE(Launch::Instance, nullptr);

    // A second start-up component in the same scene goes at once.
    auto& extra = engine::SceneObject::Create("Launch2");
    extra.AddComponent<Launch>();
    EXPECT_TRUE(extra.IsMarkedForDestruction());

    // Half a second is 30 frames here, so the load is accepted at frame 32 or 33; the extra frame
    // leaves room for rounding in the summed frame times.
    const int frames = RunUntil(rt, 200, [&mainLoads] { return mainLoads > 0; });
    // 0.5 s of frames, then two frame waits.
    EXPECT_GE(frames, 30 + 2);
    EXPECT_LE(frames, 31 + 2);
    EXPECT_NE(rt.Scenes().FindObject("/MainRoot"), nullptr);
    EXPECT_NE(Launch::Instance, nullptr);  // survives the scene it came from

    RunUntil(rt, 2 + 30 + 2, [] { return Launch::Instance == nullptr; });
    EXPECT_EQ(Launch::Instance, nullptr);
    EXPECT_EQ(rt.Scenes().FindObject("/Launch"), nullptr);
    // Still one after the further frames above, so the component's removal brings no second load.
    EXPECT_EQ(mainLoads, 1);
}

}  // namespace
