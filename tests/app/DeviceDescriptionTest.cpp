// One description of the device reaches every reader: the device services (the banner's width) and the
// framework's DeviceUtil (the notch-safe layout, tablets).
#include <gtest/gtest.h>

#include "app/DeviceDescription.h"
#include "framework/CUtils.h"
#include "framework/DeviceUtil.h"
#include "sdk/device/DeviceInfo.h"

namespace app {
namespace {

// A device with the two answers expected for it, written out by hand and not worked out from the
// screen size.
struct DeviceCase {
    framework::DeviceDescription device;
    bool notched;
    bool tablet;
};

class DeviceDescriptionTest : public ::testing::TestWithParam<DeviceCase> {
protected:
    // The description is shared state that outlives a test, so the headless device is put back for
    // whichever test runs next.
    void TearDown() override { DescribeDevice(HeadlessDevice()); }
};

TEST_P(DeviceDescriptionTest, EveryReaderSeesTheSameDevice) {
    const DeviceCase& c = GetParam();
    DescribeDevice(c.device);
    EXPECT_EQ(sdk::device::Model(), c.device.model);
    // The description holds whole pixels while ScreenSize returns a float vector, hence the casts.
    EXPECT_EQ(sdk::device::ScreenSize(), (engine::Vec2{static_cast<float>(c.device.screenWidth),
                                                       static_cast<float>(c.device.screenHeight)}));
    const framework::DeviceDescription& seen = framework::DeviceUtil::Device();
    EXPECT_EQ(seen.model, c.device.model);
    EXPECT_EQ(seen.screenWidth, c.device.screenWidth);
    EXPECT_EQ(seen.screenHeight, c.device.screenHeight);
    EXPECT_EQ(seen.dpi, c.device.dpi);
    EXPECT_EQ(framework::DeviceUtil::IsIphoneXDevice(), c.notched);
    EXPECT_EQ(framework::CUtils::IsIpad(), c.tablet);
}

// The rows keep the two answers apart: the phone is notched but no tablet, the iPad is a tablet
// without a notch, and the desktop and headless devices are neither.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceDescriptionTest,
                         ::testing::Values(DeviceCase{{"Desktop", 1920, 1080, 96.f}, false, false},
                                           DeviceCase{{"iPhone10,3", 1125, 2436, 458.f}, true, false},
                                           DeviceCase{{"iPad8,1", 1668, 2388, 264.f}, false, true},
                                           DeviceCase{HeadlessDevice(), false, false}));

TEST(HeadlessDeviceTest, IsTheCanvas) {
    // The headless density is 0, so code that divides by dpi has to allow for it.
    const framework::DeviceDescription device = HeadlessDevice();
    EXPECT_EQ(device.screenWidth, 720);
    EXPECT_EQ(device.screenHeight, 1280);
    EXPECT_EQ(device.dpi, 0.f);
}

}  // namespace
}  // namespace app
