/*
 * Holds one description of the device for the whole program and answers the game's questions from
 * it. The host fills it in through SetDeviceDescription and SetVibrationOutput; until then the
 * defaults apply. Vibrate counts and logs, then goes through PlayVibration, which on its own does
 * neither.
 */
#include "sdk/device/DeviceInfo.h"

#include <utility>

#include "engine/core/Log.h"

namespace sdk::device {
namespace {

struct Description {
    std::string model = "Desktop";
    engine::Vec2 screenSize{720.f, 1280.f};
    int vibrations = 0;
    VibrationOutput vibrator;
};

Description& Device() {
    static Description description;
    return description;
}

}  // namespace

Platform CurrentPlatform() {
#if defined(__ANDROID__)
    return Platform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    // The second macro is set for iOS targets, so a macOS build falls through to Desktop.
    return Platform::IOS;
#else
    return Platform::Desktop;
#endif
}

const std::string& Model() {
    return Device().model;
}

engine::Vec2 ScreenSize() {
    return Device().screenSize;
}

void SetDeviceDescription(std::string model, engine::Vec2 screenSize) {
    Device().model = std::move(model);
    Device().screenSize = screenSize;
}

void Vibrate() {
    ++Device().vibrations;
    engine::Log::Info("device: vibrate");
    // The platform's plain buzz: a fifth of a second at once.
    constexpr int64_t kDefault[] = {0, 200};
    PlayVibration(kDefault);
}

void SetVibrationOutput(VibrationOutput output) {
    Device().vibrator = std::move(output);
}

void PlayVibration(std::span<const int64_t> pattern) {
    // The span may point at an array on the caller's stack, as in Vibrate, so an output that needs
    // the pattern later must copy it.
    if (Device().vibrator) Device().vibrator(pattern);
}

void ShowToast(std::string_view message) {
    engine::Log::Info("device: toast " + std::string(message));
}

int VibrateCount() {
    return Device().vibrations;
}

void ResetVibrateCount() {
    Device().vibrations = 0;
}

}  // namespace sdk::device
