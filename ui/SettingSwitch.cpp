/*
 * Keeps an on/off animator in step with a stored setting: enabling jumps straight to the current
 * state, while a press flips the setting, animates the switch and notifies last.
 */
#include "ui/SettingSwitch.h"

#include "device/AudioManager.h"
#include "engine/anim/Animator.h"

void SettingSwitch::OnEnable() {
    if (Setting != nullptr && Anim != nullptr) Anim->Play(Setting->Value() ? "On" : "Off", 0, 1.f);
}

void SettingSwitch::OnClickSwitch() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
    if (Setting == nullptr) return;
    const bool on = !Setting->Value();
    Setting->SetValue(on);
    if (Anim != nullptr) Anim->Play(on ? "On" : "Off");
    if (onChanged) onChanged(on);
}
