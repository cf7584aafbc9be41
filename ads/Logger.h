#pragma once
// The ad log: switchable diagnostic lines of the ad code, controlled by the live settings asset.
#include <string_view>

class Logger {
public:
    // With ShowDetailAdLog the line "[ads]<message>" goes to the console; with ShowAndroidToast the
    // message is also shown as a device toast.
    static void Log(std::string_view message);
    // The same as Log.
    static void LogWarning(std::string_view message);
};
