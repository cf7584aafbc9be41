#include <gtest/gtest.h>

#include "core/Launch.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kDelta = 1.f / 60.f;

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

    int frames = 0;
    while (mainLoads == 0 && frames < 200) {
        rt.Frame(kDelta);
        ++frames;
    }
    // 0.5 s of frames, then two frame waits.
    EXPECT_GE(frames, 30 + 2);
    EXPECT_LE(frames, 31 + 2);
    EXPECT_NE(rt.Scenes().FindObject("/MainRoot"), nullptr);
    EXPECT_NE(Launch::Instance, nullptr);  // survives the scene it came from

    for (int i = 0; i < 2 + 30 + 2 && Launch::Instance != nullptr; ++i) rt.Frame(kDelta);
    EXPECT_EQ(Launch::Instance, nullptr);
    EXPECT_EQ(rt.Scenes().FindObject("/Launch"), nullptr);
    EXPECT_EQ(mainLoads, 1);
}

}  // namespace
