#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/device/DeviceInfo.h"
#include "sdk/vibration/VibrationBridge.h"

namespace {

using sdk::vibration::VibrationBridge;

TEST(VibrationBridgeTest, RecordsAndLogsEveryPatternWithItsCaller) {
    VibrationBridge::ClearCalls();
    engine::ScopedLogCapture log;
    VibrationBridge& bridge = VibrationBridge::GetInstance("Vibrator");
    // Asking again for the same name gives the same object, while another name has its own. Their
    // calls still land in one common list, in call order.
    EXPECT_EQ(&VibrationBridge::GetInstance("Vibrator"), &bridge);
    EXPECT_EQ(bridge.Name(), "Vibrator");
    const std::array<int64_t, 2> light{15, 30};
    bridge.SetVibrator(light, -1);
    const std::array<int64_t, 2> draw{5, 25};
    VibrationBridge::GetInstance("Other").SetVibrator(draw, 0);

    const auto& calls = VibrationBridge::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].instanceName, "Vibrator");
    EXPECT_EQ(calls[0].pattern, (std::vector<int64_t>{15, 30}));
    EXPECT_EQ(calls[0].repeat, -1);
    EXPECT_EQ(calls[1].instanceName, "Other");
    EXPECT_EQ(calls[1].repeat, 0);
    EXPECT_TRUE(log.Contains("vibration bridge Vibrator: SetVibrator [15, 30] repeat -1"));
    VibrationBridge::ClearCalls();
    EXPECT_TRUE(VibrationBridge::Calls().empty());
}

TEST(DeviceInfoTest, DesktopDescriptionAndRecordedPlainVibration) {
    EXPECT_EQ(sdk::device::CurrentPlatform(), sdk::device::Platform::Desktop);
    EXPECT_FALSE(sdk::device::IsAndroid());
    EXPECT_FALSE(sdk::device::IsIOS());
    sdk::device::SetDeviceDescription("iPhone10,3", {1125.f, 2436.f});
    EXPECT_EQ(sdk::device::Model(), "iPhone10,3");
    EXPECT_EQ(sdk::device::ScreenSize(), (engine::Vec2{1125.f, 2436.f}));

    // The counter is shared state, so it is set back before the two calls that are to be counted.
    sdk::device::ResetVibrateCount();
    engine::ScopedLogCapture log;
    sdk::device::Vibrate();
    sdk::device::Vibrate();
    EXPECT_EQ(sdk::device::VibrateCount(), 2);
    EXPECT_TRUE(log.Contains("device: vibrate"));
}

TEST(DeviceInfoTest, AHostVibratorGetsThePlainVibrationAndEveryBridgePatternUntilRemoved) {
    std::vector<std::vector<int64_t>> felt;
    sdk::device::SetVibrationOutput(
        [&felt](std::span<const int64_t> pattern) { felt.emplace_back(pattern.begin(), pattern.end()); });
    sdk::device::Vibrate();
    const std::array<int64_t, 2> light{15, 30};
    VibrationBridge::GetInstance("Vibrator").SetVibrator(light, -1);
    // The output holds a reference to felt and must be removed before felt goes out of scope. The
    // Vibrate after it must leave no entry, so the list ends with two: {0, 200} for the plain
    // vibration and {15, 30} from the bridge.
    sdk::device::SetVibrationOutput({});
    sdk::device::Vibrate();
    EXPECT_EQ(felt, (std::vector<std::vector<int64_t>>{{0, 200}, {15, 30}}));
    VibrationBridge::ClearCalls();
}

}  // namespace
