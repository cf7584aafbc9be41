#pragma once
// Haptic feedback by strength. Every operation first checks the player's vibration setting.
class Vibrator {
public:
    Vibrator() = delete;

    // A light shake when the shake gate is open.
    static void VibratorLight();
    // The same as VibratorLight; the touch controller's vibration.
    static void VibratorMedium();
    // The same as VibratorLight.
    static void ImpactLight();
    // A short pattern (5, 25), without the gate.
    static void VibratorDraw();
    // The platform's default vibration.
    static void Vibrate();
    // Does nothing.
    static void VibratorHeavy();
    // Does nothing.
    static void VibrateDefault();
};
