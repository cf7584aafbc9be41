/*
 * Sends pairs of numbers to the vibration bridge, and uses m_isVibratoring as a gate that limits
 * how often light shakes start.
 */
#include "device/VibratorAndroid.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "sdk/vibration/VibrationBridge.h"

void VibratorAndroid::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive);
}

void VibratorAndroid::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}

void VibratorAndroid::BridgeCall(int64_t first, int64_t second) {
    // Off Android the call still goes to the bridge stand-in, so that vibrations show in the log and tests.
    const std::array<int64_t, 2> pattern{first, second};
    sdk::vibration::VibrationBridge::GetInstance(Object().Name()).SetVibrator(pattern, -1);
}

void VibratorAndroid::Vibrator(int64_t time, int amplitude) {
    BridgeCall(time, amplitude);
}

void VibratorAndroid::ShowLightShake() {
    if (m_isVibratoring) PlayLightShake();
}

// Does not look at the gate, so callers test it first. With the default delay of 0.15, a
// ShowLightShake call 0.1 seconds after a shake is dropped, and one after 0.2 seconds plays.
void VibratorAndroid::PlayLightShake() {
    m_isVibratoring = false;
    BridgeCall(15, 30);
    Invoke("InvokeTime", vibratorTimeDelay, [this] { InvokeTime(); });
}

void VibratorAndroid::InvokeTime() {
    m_isVibratoring = true;
}
