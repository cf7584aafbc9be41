/*
 * Follows vibration requests from the static calls, past the user's setting and the one scene
 * component, to a bridge that records each pattern. The records, the device's vibrate count and
 * the services are shared between tests, so setup resets them all. The flag m_isVibratoring acts
 * as a gate: true means a light shake may go out, and it is false for a moment after one has.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Game.h"
#include "device/Vibrator.h"
#include "device/VibratorAndroid.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "sdk/device/DeviceInfo.h"
#include "sdk/vibration/VibrationBridge.h"
#include "support/Frames.h"

namespace {

using engine::testing::RunSeconds;

using sdk::vibration::VibrationBridge;

class VibratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GGame::Game::ForgetServices();
        VibrationBridge::ClearCalls();
        sdk::device::ResetVibrateCount();
    }
    void TearDown() override { GGame::Game::ForgetServices(); }
    VibratorAndroid& MakeVibrator() {
        engine::SceneObject& object = engine::SceneObject::Create("Vibrator");
        return object.AddComponent<VibratorAndroid>();
    }
    void Seconds(float seconds) { RunSeconds(rt, seconds); }
    // Counts light shakes alone, by their exact pattern and a repeat of -1, which on Android means
    // play once; other recorded patterns are ignored.
    static int Shakes() {
        int count = 0;
        for (const auto& call : VibrationBridge::Calls())
            count += call.pattern == std::vector<int64_t>{15, 30} && call.repeat == -1 ? 1 : 0;
        return count;
    }

    engine::Runtime rt;
};

TEST_F(VibratorTest, LightShakesAreGatedForAFractionOfASecond) {
    struct Case {
        float gap;
        int shakes;
    };
    // Brackets the time the gate stays shut: a second shake is dropped after 0.1 s and goes
    // through after 0.2 s.
    const Case cases[] = {{0.1f, 1}, {0.2f, 2}, {0.f, 1}};
    VibratorAndroid& vibrator = MakeVibrator();
    for (const Case& c : cases) {
        VibrationBridge::ClearCalls();
        Vibrator::VibratorMedium();
        EXPECT_FALSE(vibrator.m_isVibratoring);
        Seconds(c.gap);
        Vibrator::VibratorMedium();
        EXPECT_EQ(Shakes(), c.shakes) << "gap " << c.gap;
        // Long enough to reopen the gate, so each row starts from the same state.
        Seconds(0.5f);
        EXPECT_TRUE(vibrator.m_isVibratoring);
    }
    ASSERT_FALSE(VibrationBridge::Calls().empty());
    EXPECT_EQ(VibrationBridge::Calls()[0].instanceName, "Vibrator");
}

TEST_F(VibratorTest, DisabledVibrationReachesNothingAndLeavesTheGateOpen) {
    VibratorAndroid& vibrator = MakeVibrator();
    GGame::Game::User().VibratorEnable.SetValue(false);
    Vibrator::VibratorLight();
    Vibrator::VibratorMedium();
    Vibrator::ImpactLight();
    Vibrator::VibratorDraw();
    Vibrator::Vibrate();
    EXPECT_TRUE(VibrationBridge::Calls().empty());
    // Vibrate goes to the device's counter and not to the bridge, so an empty bridge alone would
    // not show that it was held back.
    EXPECT_EQ(sdk::device::VibrateCount(), 0);
    // A refused request must leave the gate open, or it would block the next shake after vibration
    // is switched on again.
    EXPECT_TRUE(vibrator.m_isVibratoring);
    // The component's own shake does not consult the setting.
    vibrator.ShowLightShake();
    EXPECT_EQ(Shakes(), 1);
}

TEST_F(VibratorTest, EachStrengthGoesWhereItShould) {
    VibratorAndroid& vibrator = MakeVibrator();
    // With this component the heavy and default calls send nothing to the bridge.
    Vibrator::VibratorHeavy();
    Vibrator::VibrateDefault();
    EXPECT_TRUE(VibrationBridge::Calls().empty());
    Vibrator::VibratorDraw();
    ASSERT_EQ(VibrationBridge::Calls().size(), 1u);
    EXPECT_EQ(VibrationBridge::Calls()[0].pattern, (std::vector<int64_t>{5, 25}));
    EXPECT_TRUE(vibrator.m_isVibratoring);  // the draw pattern leaves the gate alone
    Vibrator::Vibrate();
    EXPECT_EQ(sdk::device::VibrateCount(), 1);
    // Still the one draw pattern: the call above reached only the device.
    EXPECT_EQ(VibrationBridge::Calls().size(), 1u);
}

TEST_F(VibratorTest, ASecondComponentDestroysItselfAndNoneMeansNoShake) {
    // With no component in the scene the request is dropped quietly and is not kept for one that
    // appears later.
    Vibrator::VibratorMedium();  // no component yet
    EXPECT_TRUE(VibrationBridge::Calls().empty());
    VibratorAndroid& first = MakeVibrator();
    VibratorAndroid& second = MakeVibrator();
    EXPECT_TRUE(second.Object().IsMarkedForDestruction());
    // Gives the marked copy time to be destroyed; its removal must leave the static pointer on the
    // first component.
    Seconds(0.1f);
    EXPECT_EQ(VibratorAndroid::Instance, &first);
    engine::Destroy(&first.Object());
    Seconds(0.1f);
    EXPECT_EQ(VibratorAndroid::Instance, nullptr);
}

}  // namespace
