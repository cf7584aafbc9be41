#pragma once
// Passes vibration patterns to the Android vibration bridge and lets at most one light shake start
// every vibratorTimeDelay seconds. Lives for the whole run.
#include <cstdint>

#include "engine/scene/Component.h"

class VibratorAndroid : public engine::Component {
public:
    static inline VibratorAndroid* Instance = nullptr;

    bool m_isVibratoring = true;      // a new light shake may start
    float vibratorTimeDelay = 0.15f;  // how long the gate stays closed after a light shake

    // One bridge call with the pattern (time, amplitude); the gate is left alone.
    void Vibrator(int64_t time, int amplitude);
    // A light shake if the gate is open; does not consult the vibration setting.
    void ShowLightShake();
    // Closes the gate, shakes (15, 30) and reopens the gate after vibratorTimeDelay.
    void PlayLightShake();
    // Reopens the gate.
    void InvokeTime();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BridgeCall(int64_t first, int64_t second);
};
