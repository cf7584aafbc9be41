#include <gtest/gtest.h>

#include <string>

#include "AllocationCounter.h"
#include "HallScene.h"
#include "app/game/Hall.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kDelta = 1.f / 60.f;
const char* const kContent = "/Canvas/MainScreen/LevelList/Content";

class HallListTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        bench::HallScene::Build(runtime, 4000);
        ASSERT_NE(GamePlay::Instance, nullptr);
        ASSERT_EQ(GamePlay::Instance->GameState, GameState::Hall);
        content = runtime.Scenes().FindObject(kContent);
        ASSERT_NE(content, nullptr);
    }
    void TearDown() override { engine::Log::SetConsole(true); }

    engine::SceneObject* Button(int level) const { return content->Find("Level" + std::to_string(level)); }
    bool Shown(int level) const {
        engine::SceneObject* button = Button(level);
        return button != nullptr && button->ActiveSelf();
    }
    bool Shows(int level, const char* badge) const {
        engine::SceneObject* button = Button(level);
        return button != nullptr && button->ActiveSelf() && button->Find(badge)->ActiveSelf();
    }
    void Tap(int level) {
        const engine::Vec2 centre = Button(level)->Transform().WorldCenter();
        runtime.Frame(kDelta, true, centre);
        runtime.Frame(kDelta, false, centre);
    }
    // Leaves the hall for a level and comes back, so that the hall shows the player's level afresh.
    void BackToHall() {
        GamePlay::Instance->EnterGameState();
        runtime.Frame(kDelta);
        GamePlay::Instance->EnterHallState();
        runtime.Frame(kDelta);
    }

    engine::Runtime runtime;
    engine::DrawList list;
    engine::SceneObject* content = nullptr;
};

// A 4,000-level table gets a screenful of buttons, recycled as the list is dragged, without allocating.
TEST_F(HallListTest, ADraggedListOfThousandsRecyclesAFewButtonsWithoutAllocating) {
    EXPECT_LE(content->ChildCount(), 28u);
    EXPECT_TRUE(Shows(1, "NewStatus"));
    int frame = 0;
    for (; frame < 240; ++frame) bench::HallScene::Step(runtime, list, frame);
    alloc_counter::Start();
    for (int i = 0; i < 240; ++i) bench::HallScene::Step(runtime, list, frame++);
    EXPECT_EQ(alloc_counter::Stop(), 0u);
    EXPECT_LE(content->ChildCount(), 28u);
    EXPECT_GT(list.Size(), 40u);
}

// Whatever the scroll, each button shows its own level's number and badge, and a tap on it asks for that
// level: a locked one is refused, a passed one plays.
TEST_F(HallListTest, RecycledButtonsShowAndAnswerForTheLevelInView) {
    GGame::Game::User().SetLevelNum(3000);
    BackToHall();
    EXPECT_TRUE(Shows(2999, "UnlockStatus"));
    EXPECT_TRUE(Shows(3000, "NewStatus"));
    EXPECT_TRUE(Shows(3001, "LockStatus"));
    EXPECT_FALSE(Shown(1));
    Tap(3001);
    EXPECT_EQ(GamePlay::Instance->GameState, GameState::Hall) << "a locked level";

    auto* hall = runtime.Scenes().FindObject("/Canvas")->GetComponent<app::game::HallPresenter>();
    ASSERT_NE(hall, nullptr);
    hall->ScrollBy(-10000.f);
    EXPECT_FALSE(Shown(3000));
    EXPECT_TRUE(Shows(1, "UnlockStatus"));
    EXPECT_TRUE(Shows(2, "UnlockStatus"));
    Tap(2);
    EXPECT_EQ(GamePlay::Instance->GameState, GameState::Gaming);

    hall->ScrollBy(10000.f);
    EXPECT_TRUE(Shows(4000, "LockStatus"));
    BackToHall();  // the player's own row again, whatever the list showed last
    EXPECT_TRUE(Shows(3000, "NewStatus"));
    EXPECT_FALSE(Shown(4000));
}

}  // namespace
