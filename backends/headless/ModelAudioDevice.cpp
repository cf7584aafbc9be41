/*
 * Models playback as a list of voices whose positions move only when Advance is called. Play adds
 * a voice and a separate log entry; Stop and Advance remove voices but leave the log alone. An id
 * that Find does not know belongs to no playing voice.
 */
#include "backends/headless/ModelAudioDevice.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine::headless {

int ModelAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    // Ids count up from 1 and are not reused, so the id of an ended voice cannot reach a later
    // one.
    const int id = nextVoice_++;
    voices_.push_back(Voice{id, clip.length, 0.f, Clamp01(volume), loop});
    played_.push_back(PlayedSound{clip.name, clip.file, id, Clamp01(volume), master_, loop, elapsed_});
    return id;
}

void ModelAudioDevice::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool ModelAudioDevice::IsPlaying(int voice) const {
    return Find(voice) != nullptr;
}

void ModelAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = Clamp01(volume);
}

void ModelAudioDevice::SetMasterVolume(float volume) {
    master_ = Clamp01(volume);
}

void ModelAudioDevice::Advance(float seconds) {
    if (seconds <= 0.f) return;
    elapsed_ += seconds;
    // A one-shot of 0.5 s advanced twice by 0.3 s stands at 0.6 and is removed in the second call;
    // a looping voice's position just keeps growing.
    for (Voice& v : voices_) v.position += seconds;
    // A one-shot voice ends once its whole length has played; a looping one goes on until stopped.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

float ModelAudioDevice::VoiceVolume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.f;
}

float ModelAudioDevice::EffectiveVolume(int voice) const {
    return VoiceVolume(voice) * master_;
}

int ModelAudioDevice::PlayCount(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

// The result points into voices_, so use it before a voice is added or removed.
const ModelAudioDevice::Voice* ModelAudioDevice::Find(int voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

ModelAudioDevice::Voice* ModelAudioDevice::Find(int voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace engine::headless
