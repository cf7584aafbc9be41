#pragma once
// A silent device that models playback by time: a voice plays for exactly its clip's length of advanced
// time (looping voices until stopped). Used until a backend installs a real device, and headless.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class ModelAudioDevice : public AudioDevice {
  public:
    ModelAudioDevice();

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }
    void Advance(float seconds) override;

    // Voices still playing.
    size_t ActiveVoiceCount() const;
    // Volume of a playing voice before the master volume; 0 when it is not playing.
    float VoiceVolume(int voice) const;
    // Every Play so far, and the name and volume of the last one (empty, 0 before any).
    uint64_t PlayCount() const { return playCount_; }
    const std::string& LastClipName() const { return lastClip_; }
    float LastVolume() const { return lastVolume_; }

  private:
    struct Voice {
        int id = 0;  // 0: free slot
        double elapsed = 0.0;
        double length = 0.0;
        float volume = 1.f;
        bool loop = false;
    };
    const Voice* FindVoice(int voice) const;
    Voice* FindVoice(int voice);

    std::vector<Voice> voices_;
    int nextId_ = 1;
    float masterVolume_ = 1.f;
    uint64_t playCount_ = 0;
    std::string lastClip_;
    float lastVolume_ = 0.f;
};

}  // namespace engine
