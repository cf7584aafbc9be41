#pragma once
// Stand-alone one-button toggles for the two settings, for any screen: each shows the stored setting
// while it is enabled, following every change of it at once (the settings screen may change it over a
// screen that shows one), and flips it on a click (no sound, no analytics).
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class SoundButton : public engine::Component {
public:
    engine::Image* img = nullptr;
    const engine::Sprite* onSprite = nullptr;
    const engine::Sprite* offSprite = nullptr;

    // Listener volume and picture by the stored setting.
    void UpdateSoundButton();
    // The shared sound toggle, then the update.
    void ToggleSound();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection settingChanged_;
};

class VibratorButton : public engine::Component {
public:
    engine::Image* img = nullptr;
    const engine::Sprite* onSprite = nullptr;
    const engine::Sprite* offSprite = nullptr;

    // Picture by the stored setting.
    void UpdateVibratorButton();
    // Flips the stored setting, then the update.
    void ToggleVibrator();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection settingChanged_;
};
