#pragma once
// The sound output that a backend provides. Voices are small integers handed out by Play.
#include <string>

namespace engine {

// A loaded sound: its name, the file it came from and its length.
struct AudioClip {
    std::string name;
    std::string file;
    float length = 0.f;  // seconds
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip; returns a voice id (> 0), or 0 when it cannot play (logged by the device).
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // The global listener volume, 0 to 1, applied on top of every voice.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    // Advances time for devices that model playback (called once per frame with real time).
    virtual void Advance(float seconds) = 0;
};

}  // namespace engine
