/*
 * Hands one device description to both the framework and the device services, so that they agree
 * on model and screen size, and logs it.
 */
#include "app/DeviceDescription.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "sdk/device/DeviceInfo.h"

namespace app {

void DescribeDevice(const framework::DeviceDescription& device) {
    framework::DeviceUtil::SetDevice(device);
    sdk::device::SetDeviceDescription(
        device.model, {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    // snprintf stops at the buffer's size, so a very long model name shortens the log line and
    // does not overrun it.
    char line[200];
    std::snprintf(line, sizeof line, "device: %s, screen %d x %d px, %.0f dpi", device.model.c_str(),
                  device.screenWidth, device.screenHeight, static_cast<double>(device.dpi));
    engine::Log::Info(line);
}

framework::DeviceDescription HeadlessDevice() {
    constexpr engine::Vec2 canvas = engine::Canvas::kDefaultResolution;
    return {"Headless", static_cast<int>(canvas.x), static_cast<int>(canvas.y), 0.f};
}

}  // namespace app
