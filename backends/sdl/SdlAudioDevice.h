#pragma once
// engine::AudioDevice through SDL_mixer: WAV/OGG clips loaded from the clip's file and cached, one mixer
// channel per voice, master volume applied on top of each voice's own.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine::sdl {

struct SdlAudioOptions {
    int frequency = 44100;
    int channels = 2;  // output channels (stereo)
    int voices = 32;   // sounds that can play at once
    int chunkSize = 1024;
};

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the sound output; null with a log line when it cannot (the caller then models sound instead).
    static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioOptions& options = {});
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }
    void Advance(float) override {}

private:
    explicit SdlAudioDevice(int voices);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // The mixer channel behind a voice id, or -1 when the id is stale or unknown.
    int ChannelOf(int voice) const;
    void ApplyVolume(int channel);

    struct Channel {
        int generation = 0;  // bumped on every play, so that old voice ids stop matching
        float volume = 1.f;
    };
    std::vector<Channel> channels_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: failed, logged once
    float master_ = 1.f;
};

}  // namespace engine::sdl
