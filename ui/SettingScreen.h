#pragma once
// The settings screen: a sound switch and a vibration switch (animators with "On" / "Off" states) with
// their icons, a button that runs the game's rating event (the store page opens), and a close button. Sound
// is applied as the listener volume; vibration is only stored here.
#include "ui/UIScreen.h"

namespace engine {
class Animator;
class Image;
struct Sprite;
}  // namespace engine

class SettingScreen : public UIScreen {
public:
    engine::Animator* VibratorAnim = nullptr;
    engine::Animator* SoundAnim = nullptr;
    engine::Image* VibratorImage = nullptr;
    const engine::Sprite* VibratorOnSprite = nullptr;
    const engine::Sprite* VibratorOffSprite = nullptr;
    engine::Image* SoundImage = nullptr;
    const engine::Sprite* SoundOnSprite = nullptr;
    const engine::Sprite* SoundOffSprite = nullptr;

    // The vibration icon by the stored setting.
    void UpdateVibratorButton();
    // Listener volume and sound icon by the stored setting.
    void UpdateSoundButton();
    // Flips sound by the listener volume, then applies the setting; reports it.
    void ToggleSound();
    // Flips vibration; reports it.
    void ToggleVibrator();
    // Button sound (at the volume before the click), toggle, animated switch.
    void OnClickSoundButton();
    void OnClickVibratorButton();
    // Button sound and the game's RateEvent: the store page opens.
    void OnClickRate();
    // Button sound; the screen goes away.
    void OnClickClose();

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

// The sound toggle shared by every sound switch: decided on the listener volume (0 turns sound on, 1
// turns it off, anything else changes nothing), then the stored setting is applied to the volume again.
void ToggleSoundSetting();
// Listener volume 1 or 0 by the stored setting; returns the setting.
bool ApplySoundSetting();
