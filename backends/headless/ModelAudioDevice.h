#pragma once
// A sound device without sound hardware: a voice "plays" for its clip's length of advanced time (a looping
// voice until stopped), volumes are kept, and every play is logged so that tests can see what was heard.
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::headless {

struct PlayedSound {
    std::string clip;  // the clip's name
    std::string file;
    int voice = 0;
    float volume = 1.f;        // the voice's own volume at play time
    float masterVolume = 1.f;  // the master volume at play time
    bool loop = false;
    double startTime = 0.0;  // advanced seconds when it started
};

class ModelAudioDevice final : public AudioDevice {
  public:
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }
    void Advance(float seconds) override;

    // The voice's own volume, or 0 when it is not playing.
    float VoiceVolume(int voice) const;
    // What the voice is heard at: its volume times the master volume (0 when silent or stopped).
    float EffectiveVolume(int voice) const;
    int PlayingCount() const { return static_cast<int>(voices_.size()); }
    double Elapsed() const { return elapsed_; }

    // Every play since the last ClearLog, oldest first.
    const std::vector<PlayedSound>& Played() const { return played_; }
    // How often a clip of this name was played.
    int PlayCount(const std::string& clip) const;
    void ClearLog() { played_.clear(); }

  private:
    struct Voice {
        int id = 0;
        float length = 0.f;
        float position = 0.f;
        float volume = 1.f;
        bool loop = false;
    };
    const Voice* Find(int voice) const;
    Voice* Find(int voice);

    std::vector<Voice> voices_;
    std::vector<PlayedSound> played_;
    float master_ = 1.f;
    double elapsed_ = 0.0;
    int nextVoice_ = 1;
};

}  // namespace engine::headless
