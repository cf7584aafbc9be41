#pragma once
// A silent device that models playback by time: a voice plays for exactly its clip's length of advanced
// time (looping voices until stopped). Every play is logged so that tests can see what was heard. Used
// until a backend installs a real device, and headless.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// One entry of the play log.
struct PlayedSound {
    std::string clip;  // the clip's name
    std::string file;
    int voice = 0;
    float volume = 1.f;        // the voice's own volume at play time
    float masterVolume = 1.f;  // the master volume at play time
    bool loop = false;
    double startTime = 0.0;  // advanced seconds when it started
};

class ModelAudioDevice : public AudioDevice {
public:
    // The log keeps this many of the latest plays, so that a long session does not grow it without end.
    static constexpr size_t kPlayLogLimit = 4096;

    ModelAudioDevice();

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }
    void Advance(float seconds) override;

    // Voices still playing.
    size_t PlayingCount() const;
    // Volume of a playing voice before the master volume; 0 when it is not playing.
    float VoiceVolume(int voice) const;
    // What the voice is heard at: its volume times the master volume (0 when stopped).
    float EffectiveVolume(int voice) const;
    // Seconds advanced since the device was made.
    double Elapsed() const { return elapsed_; }

    // The latest plays since the last ClearLog (at most kPlayLogLimit), oldest first.
    const std::deque<PlayedSound>& Played() const { return played_; }
    // Every Play since the last ClearLog, including those the log no longer holds.
    uint64_t PlayCount() const { return playCount_; }
    // How often a clip of this name stands in the log.
    int PlayCount(const std::string& clip) const;
    // The name and volume of the latest logged play (empty, 0 when the log is empty).
    const std::string& LastClipName() const;
    float LastVolume() const { return played_.empty() ? 0.f : played_.back().volume; }
    // Empties the log and restarts PlayCount().
    void ClearLog();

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
    std::deque<PlayedSound> played_;
    int nextId_ = 1;
    float masterVolume_ = 1.f;
    double elapsed_ = 0.0;
    uint64_t playCount_ = 0;
};

}  // namespace engine
