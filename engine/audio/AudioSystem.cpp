#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;
void AudioSystem::Update(float) {}

}  // namespace engine
