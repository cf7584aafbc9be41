/*
 * Holds one process-wide device description that SetDevice replaces whole and the other methods
 * read.
 */
#include "framework/DeviceUtil.h"

#include <string_view>
#include <utility>

namespace framework {

namespace {
DeviceDescription& Current() {
    // Built on first use, so a read before SetDevice finds an empty model and zero sizes.
    static DeviceDescription device;
    return device;
}
}  // namespace

void DeviceUtil::SetDevice(DeviceDescription device) {
    Current() = std::move(device);
}

const DeviceDescription& DeviceUtil::Device() {
    return Current();
}

bool DeviceUtil::IsIphoneXDevice() {
    const DeviceDescription& device = Current();
    const std::string_view model = device.model;
    if (model.starts_with("iPhone10") || model.starts_with("iPhone11")) return true;
    const int width = device.screenWidth, height = device.screenHeight;
    // Both sides must match exactly: 1125x2436 passes, 1125x2400 does not.
    return (width == 2436 && height == 1125) || (width == 1125 && height == 2436) ||
           (width == 720 && height == 1560) || (width == 1560 && height == 720);
}

}  // namespace framework
