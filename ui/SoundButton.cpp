/*
 * Two one-button toggles that show a stored setting as a sprite and flip it on a click. Start
 * hooks the click, while the setting is watched only between OnEnable and OnDisable. OnEnable
 * therefore redraws first, to catch a change made while the button was disabled. The sound button
 * also applies the setting to the listener volume on each update.
 */
#include "ui/SoundButton.h"

#include "core/Game.h"
#include "core/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/SettingScreen.h"

void SoundButton::Start() {
    UpdateSoundButton();
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { ToggleSound(); });
}

void SoundButton::OnEnable() {
    UpdateSoundButton();
    settingChanged_ = GGame::Game::User().SoundEnable.Connect([this](const bool&) { UpdateSoundButton(); });
}

void SoundButton::OnDisable() {
    // Ends the callback, which captures this, so a disabled button no longer reacts to the
    // setting.
    settingChanged_.Reset();
}

void SoundButton::UpdateSoundButton() {
    const bool on = ApplySoundSetting();
    if (img != nullptr) img->SetSprite(on ? onSprite : offSprite);
}

void SoundButton::ToggleSound() {
    ToggleSoundSetting();
    UpdateSoundButton();
}

void VibratorButton::Start() {
    UpdateVibratorButton();
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { ToggleVibrator(); });
}

void VibratorButton::OnEnable() {
    UpdateVibratorButton();
    settingChanged_ =
        GGame::Game::User().VibratorEnable.Connect([this](const bool&) { UpdateVibratorButton(); });
}

void VibratorButton::OnDisable() {
    settingChanged_.Reset();
}

void VibratorButton::UpdateVibratorButton() {
    if (img != nullptr) img->SetSprite(GGame::Game::User().VibratorEnable.Value() ? onSprite : offSprite);
}

void VibratorButton::ToggleVibrator() {
    User& user = GGame::Game::User();
    user.VibratorEnable.SetValue(!user.VibratorEnable.Value());
    // The connection redraws only while the button is enabled; this call keeps the picture right
    // for a toggle made at another time.
    UpdateVibratorButton();
}
