/*
 * Writes a diagnostic line to the console, a device toast, both or neither, by two independent
 * switches; without a live settings asset the line is dropped.
 */
#include "ads/Logger.h"

#include <string>

#include "ads/ThirdPartAsset.h"
#include "engine/core/Log.h"
#include "sdk/device/DeviceInfo.h"

void Logger::Log(std::string_view message) {
    const ThirdPartAsset* settings = ThirdPartAsset::Instance;
    if (settings == nullptr) return;
    if (settings->ShowDetailAdLog) engine::Log::Info("[ads]" + std::string(message));
    if (settings->ShowAndroidToast) sdk::device::ShowToast(message);
}

void Logger::LogWarning(std::string_view message) {
    Log(message);
}
