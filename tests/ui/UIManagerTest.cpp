/*
 * Drives the UI manager through its show calls and checks which objects end up under its two
 * layers, popup and top. Success, fail and paused screens live in popup, once each, and go when
 * the flow enters play, the hall or the result; settings and shop screens pile up in top and stay.
 * Removal takes effect by the end of the frame, so the tests advance a frame before they count
 * children. The last suite is independent of the manager and checks how a layout component lowers
 * a node on notched phones.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/DeviceUtil.h"
#include "ui/UIRectLayout.h"

namespace screens_test {
namespace {

class UIManagerTest : public ScreenTest {
protected:
    void SetUp() override {
        Build();
        Frames();  // the flow's first frame: hall, then play
    }
};

// Each screen is requested twice, so a count of 2 and not 4 shows that the second request was
// ignored. The children keep the order in which they were created.
TEST_F(UIManagerTest, SingleInstanceScreensAreCreatedOnce) {
    ui->ShowSuccScreen();
    ui->ShowSuccScreen();
    ui->ShowPausedScreen();
    ui->ShowPausedScreen();
    EXPECT_EQ(popup->ChildCount(), 2u);
    ASSERT_NE(SuccScreen::Instance, nullptr);
    EXPECT_EQ(&SuccScreen::Instance->Object(), popup->Child(0));
    ASSERT_NE(PausedScreen::Instance, nullptr);
    EXPECT_EQ(&PausedScreen::Instance->Object(), popup->Child(1));
}

TEST_F(UIManagerTest, FailUiHidesTheGameScreenEvenWhenAFailScreenIsLive) {
    ui->ShowFailUI();
    // Shown again by hand, because the first call already hid it and the second would otherwise
    // have nothing to prove.
    gameScreen->Object().SetActive(true);
    ui->ShowFailUI();
    EXPECT_FALSE(gameScreen->Object().ActiveSelf());
    EXPECT_EQ(popup->ChildCount(), 1u);
    EXPECT_NE(FailScreen::Instance, nullptr);
}

TEST_F(UIManagerTest, SettingsAndShopScreensStackWithoutLimit) {
    ui->ShowSettingScreen();
    ui->ShowSettingScreen();
    ui->ShowShopScreen();
    ASSERT_EQ(top->ChildCount(), 3u);
    EXPECT_EQ(top->Child(0)->Name(), "SettingScreen");
    EXPECT_EQ(top->Child(1)->Name(), "SettingScreen");
    EXPECT_EQ(top->Child(2)->Name(), "ShopScreen");
    EXPECT_EQ(popup->ChildCount(), 0u);
}

TEST_F(UIManagerTest, EnteringPlayRemovesResultScreensByTheEndOfTheFrame) {
    ui->ShowSuccScreen();
    ui->ShowFailUI();
    ui->ShowSettingScreen();
    Frames();
    // Starts play, which marks the popup screens for removal and brings the game screen back.
    flow->Restart();
    EXPECT_TRUE(gameScreen->Object().ActiveSelf());
    // Still live until the frame ends: a second request in the same frame creates nothing.
    ui->ShowSuccScreen();
    EXPECT_EQ(popup->ChildCount(), 2u);
    Frames();
    EXPECT_EQ(popup->ChildCount(), 0u);
    EXPECT_EQ(SuccScreen::Instance, nullptr);
    EXPECT_EQ(FailScreen::Instance, nullptr);
    EXPECT_EQ(top->ChildCount(), 1u);  // Top is never cleared
    ui->ShowSuccScreen();
    EXPECT_EQ(popup->ChildCount(), 1u);
}

TEST_F(UIManagerTest, HallHidesTheGameScreenAndClearsPopup) {
    ui->ShowFailUI();
    gameScreen->Object().SetActive(true);
    ui->ShowHallUI();
    Frames();
    EXPECT_FALSE(gameScreen->Object().ActiveSelf());
    EXPECT_EQ(popup->ChildCount(), 0u);
    // The level text can be set while the game screen is hidden.
    ui->ResetGameScreen(12, 0.5f, 3);
    EXPECT_EQ(gameScreen->LevelText->GetText(), "LEVEL 12");
}

TEST_F(UIManagerTest, ASecondManagerDestroysItself) {
    engine::SceneObject& second = engine::SceneObject::Create("UIManager2");
    second.AddComponent<UIManager>();
    // Checked both before and after the frame: the newcomer must neither take over Instance on
    // creation nor clear it when it is destroyed.
    EXPECT_EQ(UIManager::Instance, ui);
    Frames();
    EXPECT_EQ(rt.Scenes().FindObject("/UIManager2"), nullptr);
    EXPECT_EQ(UIManager::Instance, ui);
}

TEST_F(UIManagerTest, MissingTemplateIsLoggedAndCreatesNothing) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(ui->ShowSkinReward(), nullptr);
    EXPECT_TRUE(log.Contains("no template for the skin reward"));
    // With a template in place each call makes a new object, so unlike the success screen the
    // reward may be open twice.
    ui->SkinRewardPrefab = Marker("SkinReward");
    engine::SceneObject* first = ui->ShowSkinReward();
    engine::SceneObject* second = ui->ShowSkinReward();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(popup->ChildCount(), 2u);
}

// Game time has to resume however the screen goes away, so the test removes it once by a tap and
// once by clearing popup.
TEST_F(UIManagerTest, PausedScreenFreezesGameTimeUntilDestroyedByAnyMeans) {
    // Taps need an event system in the scene to reach the screen.
    engine::SceneObject::Create("Events").AddComponent<engine::EventSystem>();
    ui->ShowPausedScreen();
    Frames();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    const double frozen = engine::Time::GameTime();
    Frames(10);
    EXPECT_EQ(engine::Time::GameTime(), frozen);

    // A tap on it.
    rt.Frame(1.f / 60, true, {360.f, 640.f});
    // Pressed in one frame and released at the same point in the next, which together make a tap.
    rt.Frame(1.f / 60, false, {360.f, 640.f});
    Frames();
    EXPECT_EQ(PausedScreen::Instance, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    // Clearing Popup.
    ui->ShowPausedScreen();
    Frames();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    ui->ShowResultUI();
    Frames();
    EXPECT_EQ(PausedScreen::Instance, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

struct NotchCase {
    const char* model;
    float anchorMaxX;
    float expectedTop;
};

// Uses no screen fixture; each case creates its own runtime and a single node.
class UIRectLayoutTest : public ::testing::TestWithParam<NotchCase> {};

TEST_P(UIRectLayoutTest, LowersOnlyFullWidthNodesOnNotchedPhones) {
    const NotchCase& c = GetParam();
    // The device is set before the component is added, so that the layout sees this model when it
    // starts.
    framework::DeviceUtil::SetDevice({c.model, 0, 0});
    engine::Runtime rt;
    engine::SceneObject& node = engine::SceneObject::Create("Safe");
    {
        engine::BuildScope scope(rt);
        node.Transform().anchorMin = {0.f, 0.f};
        node.Transform().anchorMax = {c.anchorMaxX, 1.f};
        node.Transform().SetOffsetMax({0.f, 0.f});
        node.AddComponent<UIRectLayout>();
    }
    // The offset is measured from the top anchor, so a negative value moves the upper edge down.
    EXPECT_FLOAT_EQ(node.Transform().OffsetMax().y, c.expectedTop);
    // The device is global and would otherwise carry over into later tests.
    framework::DeviceUtil::SetDevice({});
}

// Just the first row meets both conditions, a notched model and an anchor reaching 1, and is
// lowered by 44. The other two each miss one of them and stay at 0.
INSTANTIATE_TEST_SUITE_P(Devices, UIRectLayoutTest,
                         ::testing::Values(NotchCase{"iPhone10,3", 1.f, -44.f},
                                           NotchCase{"iPhone10,3", 0.5f, 0.f},
                                           NotchCase{"Pixel 7", 1.f, 0.f}));

}  // namespace
}  // namespace screens_test
