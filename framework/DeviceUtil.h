#pragma once
// What the game knows of the device it runs on. The framework reads no platform service: the app fills
// the description at start-up.
#include <string>

namespace framework {

struct DeviceDescription {
    std::string model;     // e.g. "iPhone10,3", "Pixel 7", "desktop"
    int screenWidth = 0;   // pixels
    int screenHeight = 0;  // pixels
    float dpi = 0.f;       // dots per inch; 0 when the system does not say
};

class DeviceUtil {
public:
    DeviceUtil() = delete;

    // Replaces the device description.
    static void SetDevice(DeviceDescription device);
    // The device description (empty until set).
    static const DeviceDescription& Device();
    // A notched phone: model "iPhone10..."/"iPhone11...", or a screen of 2436x1125, 720x1560 or turned.
    static bool IsIphoneXDevice();
};

}  // namespace framework
