/*
 * Models playback with a clock instead of sound. Play writes a log entry and puts the voice in a
 * slot, Advance moves the voices on and frees the slots of those that finish, and the queries look
 * an id up among the slots. A slot whose id is 0 is free, so ending a voice just zeroes its id and
 * a later Play can reuse the place.
 */
#include "engine/audio/ModelAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Frame deltas summed in floating point land a hair short of a clip's length; without the tolerance a
// clip would play one frame too long.
constexpr double kEndTolerance = 1e-6;
}  // namespace

ModelAudioDevice::ModelAudioDevice() {
    voices_.reserve(32);
}

int ModelAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    const int id = nextId_;
    // Ids wrap from the largest int back to 1, which avoids signed overflow and skips 0, the mark
    // of a free slot.
    nextId_ = nextId_ == std::numeric_limits<int>::max() ? 1 : nextId_ + 1;
    const float clamped = std::clamp(volume, 0.f, 1.f);
    ++playCount_;
    // Dropping the oldest entry first holds the log at its limit, while playCount_ goes on
    // counting.
    if (played_.size() == kPlayLogLimit) played_.pop_front();
    played_.push_back(PlayedSound{clip.name, clip.file, id, clamped, masterVolume_, loop, elapsed_});
    // A negative clip length is treated as 0.
    Voice voice{id, 0.0, std::max(0.0, static_cast<double>(clip.length)), clamped, loop};
    // A clip without length is over at once unless it loops.
    if (!loop && voice.length <= kEndTolerance) return id;
    // Reusing free slots means the vector grows only when more voices overlap than ever before.
    auto freeSlot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
    if (freeSlot != voices_.end()) {
        *freeSlot = voice;
    } else {
        voices_.push_back(voice);
    }
    return id;
}

void ModelAudioDevice::Stop(int voice) {
    if (Voice* playing = FindVoice(voice)) playing->id = 0;
}

bool ModelAudioDevice::IsPlaying(int voice) const {
    return FindVoice(voice) != nullptr;
}

void ModelAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* playing = FindVoice(voice)) playing->volume = std::clamp(volume, 0.f, 1.f);
}

void ModelAudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
}

void ModelAudioDevice::Advance(float seconds) {
    if (seconds <= 0.f) return;
    elapsed_ += seconds;
    for (Voice& playing : voices_) {
        if (playing.id == 0) continue;
        playing.elapsed += seconds;
        if (playing.loop) {
            // The remainder keeps the position inside the loop: at length 2, an elapsed 4.5
            // becomes 0.5. A zero length is left out because fmod by zero gives NaN.
            if (playing.length > 0.0) playing.elapsed = std::fmod(playing.elapsed, playing.length);
        } else if (playing.elapsed >= playing.length - kEndTolerance) {
            playing.id = 0;
        }
    }
}

size_t ModelAudioDevice::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

float ModelAudioDevice::VoiceVolume(int voice) const {
    const Voice* playing = FindVoice(voice);
    return playing != nullptr ? playing->volume : 0.f;
}

float ModelAudioDevice::EffectiveVolume(int voice) const {
    return VoiceVolume(voice) * masterVolume_;
}

int ModelAudioDevice::PlayCount(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

const std::string& ModelAudioDevice::LastClipName() const {
    // Static, so that the reference returned for an empty log stays valid after the call.
    static const std::string kNone;
    return played_.empty() ? kNone : played_.back().clip;
}

void ModelAudioDevice::ClearLog() {
    // Voices that are playing and the elapsed time are left as they are.
    played_.clear();
    playCount_ = 0;
}

const ModelAudioDevice::Voice* ModelAudioDevice::FindVoice(int voice) const {
    // Without this check, looking up 0 would match any free slot and report a stopped voice as
    // playing.
    if (voice <= 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

ModelAudioDevice::Voice* ModelAudioDevice::FindVoice(int voice) {
    return const_cast<Voice*>(static_cast<const ModelAudioDevice*>(this)->FindVoice(voice));
}

}  // namespace engine
