/*
 * Turns the game's haptic requests into calls on VibratorAndroid or the device's own vibration,
 * once the user's setting allows it.
 */
#include "device/Vibrator.h"

#include "core/Game.h"
#include "device/VibratorAndroid.h"
#include "sdk/device/DeviceInfo.h"

namespace {

bool Enabled() {
    return GGame::Game::User().VibratorEnable.Value();
}

}  // namespace

void Vibrator::VibratorLight() {
    if (!Enabled()) return;
    VibratorAndroid* android = VibratorAndroid::Instance;
    // PlayLightShake does not test the gate itself, so it is tested here.
    if (android != nullptr && android->m_isVibratoring) android->PlayLightShake();
}

void Vibrator::VibratorMedium() {
    VibratorLight();
}

void Vibrator::ImpactLight() {
    VibratorLight();
}

void Vibrator::VibratorDraw() {
    if (!Enabled()) return;
    // May play while a light shake still holds the gate closed.
    if (VibratorAndroid::Instance != nullptr) VibratorAndroid::Instance->Vibrator(5, 25);
}

void Vibrator::Vibrate() {
    if (!Enabled()) return;
    sdk::device::Vibrate();
}

void Vibrator::VibratorHeavy() {}

void Vibrator::VibrateDefault() {}
