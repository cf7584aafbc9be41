/*
 * Without an AudioManager instance the sound is dropped with a warning and not retried.
 */
#include "device/PlaySoundOnStart.h"

#include "device/AudioManager.h"
#include "engine/core/Log.h"

void PlaySoundOnStart::Start() {
    if (AudioManager::Instance == nullptr) {
        engine::Log::Warning("no AudioManager to play " + clip);
        return;
    }
    AudioManager::Instance->PlaySound(clip, 1.f);
}
