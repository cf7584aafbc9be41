#pragma once
// What the game asks of the device: the platform, the model and screen size, and the platform's plain
// vibration. On the desktop the vibration is recorded and logged instead of felt.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace sdk::device {

enum class Platform { Desktop, Android, IOS };

// The platform this build runs on.
Platform CurrentPlatform();
inline bool IsAndroid() {
    return CurrentPlatform() == Platform::Android;
}
inline bool IsIOS() {
    return CurrentPlatform() == Platform::IOS;
}

// The device model's name ("Desktop" until the app describes the device).
const std::string& Model();
// The screen size in pixels (720 x 1280 until the app describes the device).
engine::Vec2 ScreenSize();
// The app describes the device it runs on (window size on the desktop).
void SetDeviceDescription(std::string model, engine::Vec2 screenSize);

// The platform's default vibration.
void Vibrate();

// A vibrator the host has (the page's navigator.vibrate): it is handed every vibration, the default one
// and the bridge's patterns, as milliseconds of waiting and vibrating in turn (the Android pattern form).
// None by default; an empty function removes it.
using VibrationOutput = std::function<void(std::span<const int64_t> pattern)>;
void SetVibrationOutput(VibrationOutput output);
// Hands a pattern to the host's vibrator, if there is one.
void PlayVibration(std::span<const int64_t> pattern);
// Shows a short message over the game (a toast); on the desktop it is a log line.
void ShowToast(std::string_view message);

// How many plain vibrations were asked for so far (tests).
int VibrateCount();
void ResetVibrateCount();

}  // namespace sdk::device
