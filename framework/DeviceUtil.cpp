/*
 * Holds the program's single device description and answers from it. Until SetDevice runs, the
 * model is empty and the screen 0 by 0, so the notch test gives false.
 */
#include "framework/DeviceUtil.h"

#include <string_view>
#include <utility>

namespace framework {

namespace {
DeviceDescription& Current() {
    // Built on the first call, so it is ready however early that comes.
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
    const DeviceDescription& d = Current();
    const std::string_view model = d.model;
    if (model.starts_with("iPhone10") || model.starts_with("iPhone11")) return true;
    const int w = d.screenWidth, h = d.screenHeight;
    return (w == 2436 && h == 1125) || (w == 1125 && h == 2436) || (w == 720 && h == 1560) ||
           (w == 1560 && h == 720);
}

}  // namespace framework
