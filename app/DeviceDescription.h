#pragma once
// The device the game runs on, told once at start to everything that reads it: the device services' model
// and screen size (the banner is loaded as wide as the screen) and the framework's DeviceUtil (the
// notch-safe layout, tablets). On the desktop it is the window's display; headless, the canvas.
#include "framework/DeviceUtil.h"

namespace app {

void DescribeDevice(const framework::DeviceDescription& device);
// No screen but the canvas: 720 x 1280 pixels, density unknown.
framework::DeviceDescription HeadlessDevice();

}  // namespace app
