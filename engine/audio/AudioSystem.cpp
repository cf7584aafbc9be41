/*
 * Owns the output device and keeps the listener volume outside it, so the setting outlives a
 * device change.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/ModelAudioDevice.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Starting with the model device means device_ is never null, which Device() relies on when it
// dereferences it.
AudioSystem::AudioSystem() : device_(std::make_unique<ModelAudioDevice>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<ModelAudioDevice>();
    // A new device may hand out the same ids again; the raised generation tells holders apart.
    ++generation_;
    device_->SetMasterVolume(listenerVolume_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
    device_->SetMasterVolume(listenerVolume_);
}

void AudioSystem::Update(float unscaledDeltaTime) {
    device_->Advance(unscaledDeltaTime);
}

void AudioListener::SetVolume(float volume) {
    Runtime::Current().Audio().SetListenerVolume(volume);
}
float AudioListener::Volume() {
    return Runtime::Current().Audio().ListenerVolume();
}

}  // namespace engine
