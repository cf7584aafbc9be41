/*
 * Plays one main clip plus overlapping one-shots, keeping each as a voice id paired with the
 * device generation it was issued under. An id counts only while that generation matches the audio
 * system's. After a device swap the old ids are therefore neither queried nor stopped on the new
 * device, where the same number may belong to another sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
AudioSystem& Audio() {
    return Runtime::Current().Audio();
}
}  // namespace

AudioSource::AudioSource() {
    oneShots_.reserve(4);
}

bool AudioSource::Sounding(const Voice& voice) const {
    if (voice.id == 0) return false;
    const AudioSystem& audio = Audio();
    return voice.generation == audio.DeviceGeneration() && audio.Device().IsPlaying(voice.id);
}

void AudioSource::StopVoice(Voice& voice) {
    AudioSystem& audio = Audio();
    if (voice.id != 0 && voice.generation == audio.DeviceGeneration()) audio.Device().Stop(voice.id);
    voice = {};
}

void AudioSource::Play() {
    // The old voice stops before the clip is checked, so Play without a clip also silences what
    // was running.
    StopVoice(main_);
    if (clip == nullptr) {
        Log::Warning("AudioSource on " + Object().Path() + ": Play without a clip");
        return;
    }
    AudioSystem& audio = Audio();
    // Volume and ducking multiply: 0.8 ducked by 0.5 starts at 0.4. If the device returns 0, main_
    // holds no voice and Sounding reports false.
    main_ = {audio.Device().Play(*clip, volume * ducking_, loop), audio.DeviceGeneration()};
}

void AudioSource::Stop() {
    StopVoice(main_);
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    return Sounding(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return Sounding(v); });
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) return;
    // Forget finished one-shots so the list stays as long as what overlaps.
    std::erase_if(oneShots_, [this](const Voice& v) { return !Sounding(v); });
    AudioSystem& audio = Audio();
    const int id = audio.Device().Play(*oneShot, volume * volumeScale * ducking_, false);
    // An id of 0 means nothing started, so there is no voice to remember.
    if (id != 0) oneShots_.push_back({id, audio.DeviceGeneration()});
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (Sounding(main_)) Audio().Device().SetVolume(main_.id, volume * ducking_);
}

void AudioSource::SetDucking(float gain) {
    ducking_ = gain;
    // Only the main voice is adjusted; without one sounding, the stored gain takes effect at the
    // next Play.
    if (Sounding(main_)) Audio().Device().SetVolume(main_.id, volume * ducking_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip != nullptr) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
