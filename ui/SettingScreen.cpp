/*
 * Connects the settings screen's buttons to the stored sound and vibration settings. A click plays
 * the button sound, changes the setting, redraws the icon from the stored value and then animates
 * the switch. The two free functions hold the sound logic so that other sound switches can share
 * it: one flips by the listener volume, the other copies the setting back to the volume.
 */
#include "ui/SettingScreen.h"

#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "core/GameEvents.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "ui/ScreenTransition.h"

namespace {

const char* SwitchState(bool on) {
    return on ? "On" : "Off";
}

void PlayButtonSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
}

}  // namespace

bool ApplySoundSetting() {
    const bool on = GGame::Game::User().SoundEnable.Value();
    engine::AudioListener::SetVolume(on ? 1.f : 0.f);
    return on;
}

void ToggleSoundSetting() {
    const float volume = engine::AudioListener::Volume();
    User& user = GGame::Game::User();
    // Exact comparison works because the volumes written here are exactly 0 and 1. The setting is
    // written to match the new volume, not negated, so the two agree after either branch.
    if (volume == 0.f) {
        engine::AudioListener::SetVolume(1.f);
        user.SoundEnable.SetValue(true);
    } else if (volume == 1.f) {
        engine::AudioListener::SetVolume(0.f);
        user.SoundEnable.SetValue(false);
    }
}

void SettingScreen::OnEnable() {
    UpdateVibratorButton();
    UpdateSoundButton();
    const User& user = GGame::Game::User();
    // Normalized time 1 jumps to the end of the state, so the switch appears at rest on opening;
    // the click handlers leave it out and the change is seen moving.
    if (VibratorAnim != nullptr) VibratorAnim->Play(SwitchState(user.VibratorEnable.Value()), 0, 1.f);
    if (SoundAnim != nullptr) SoundAnim->Play(SwitchState(user.SoundEnable.Value()), 0, 1.f);
}

void SettingScreen::OnDestroy() {
    // Game time runs at normal speed once the screen is gone, whatever scale was in force while it
    // was open.
    engine::Time::SetTimeScale(1.f);
}

void SettingScreen::UpdateVibratorButton() {
    if (VibratorImage == nullptr) return;
    VibratorImage->SetSprite(GGame::Game::User().VibratorEnable.Value() ? VibratorOnSprite
                                                                        : VibratorOffSprite);
}

void SettingScreen::UpdateSoundButton() {
    const bool on = ApplySoundSetting();
    if (SoundImage != nullptr) SoundImage->SetSprite(on ? SoundOnSprite : SoundOffSprite);
}

void SettingScreen::ToggleSound() {
    ToggleSoundSetting();
    // Needed even when the toggle changed nothing: a volume of 0.5 is set to 0 or 1 by the setting
    // here, so the next click can flip it.
    UpdateSoundButton();
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_Sound();
}

void SettingScreen::ToggleVibrator() {
    User& user = GGame::Game::User();
    user.VibratorEnable.SetValue(!user.VibratorEnable.Value());
    UpdateVibratorButton();
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_Vibrate();
}

void SettingScreen::OnClickSoundButton() {
    PlayButtonSound();
    ToggleSound();
    // Reads the setting again instead of assuming a flip, since the toggle may have left it alone.
    if (SoundAnim != nullptr) SoundAnim->Play(SwitchState(GGame::Game::User().SoundEnable.Value()));
}

void SettingScreen::OnClickVibratorButton() {
    PlayButtonSound();
    ToggleVibrator();
    if (VibratorAnim != nullptr) VibratorAnim->Play(SwitchState(GGame::Game::User().VibratorEnable.Value()));
}

void SettingScreen::OnClickRate() {
    PlayButtonSound();
    // The game's rating event itself, not a send: the event manager registers only the framework's own
    // event classes, so a "Rate" sent through it opens nothing.
    RateEvent().Handle();
}

void SettingScreen::OnClickClose() {
    PlayButtonSound();
    // With a transition on the screen, OnDestroy and its time-scale reset come only after the
    // fade-out.
    CloseScreen(Object());
}
