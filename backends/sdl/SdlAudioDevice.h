#pragma once
// engine::AudioDevice over SDL's own audio output: WAV clips loaded from the clip's file, converted once to
// the output format and cached; the voices are mixed by us in SDL's audio callback, each at its own volume
// times the master volume. (SDL_mixer did the same for us but pulled in a dozen music decoders and their
// libraries, which every start paid for.)
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::sdl {

struct SdlAudioOptions {
    int frequency = 44100;
    int channels = 2;  // output channels (stereo)
    int voices = 32;   // sounds that can play at once
    int chunkSize = 1024;
    bool start = true;  // false: the output stays paused and nothing mixes but Mix calls (tests)
};

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the sound output; null with a log line when it cannot (the caller then models sound instead).
    // Opening can take long (a failing sound server is retried): see SdlAudioOpening.
    static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioOptions& options = {});
    // The same without logging (safe off the main thread): null with the reason in `fault`.
    static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioOptions& options, std::string& fault);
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

    // Mixes the playing voices into `out`, `bytes` long, in the output format (signed 16-bit, native
    // order, interleaved channels): what SDL's audio thread calls for every buffer it needs.
    void Mix(uint8_t* out, int bytes);

private:
    struct Sound {
        std::vector<uint8_t> samples;  // in the output format
    };
    struct Voice {
        const Sound* sound = nullptr;  // null: free
        size_t position = 0;           // bytes into the sound
        float volume = 1.f;
        bool loop = false;
        int generation = 0;  // bumped on every play, so that old voice ids stop matching
    };

    explicit SdlAudioDevice(int voices);
    const Sound* SoundFor(const AudioClip& clip);
    // The voice behind an id, or -1 when the id is stale or unknown. Call with the output locked.
    int VoiceOf(int id) const;
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<Voice> voices_;                                       // shared with the audio thread
    std::unordered_map<std::string, std::unique_ptr<Sound>> sounds_;  // null: failed, logged once
    float master_ = 1.f;
};

// Opens the sound output on a worker thread, so that a slow or failing sound server never holds up a
// frame; the main thread asks each frame whether it is done.
class SdlAudioOpening {
public:
    explicit SdlAudioOpening(const SdlAudioOptions& options = {});
    ~SdlAudioOpening();
    SdlAudioOpening(const SdlAudioOpening&) = delete;
    SdlAudioOpening& operator=(const SdlAudioOpening&) = delete;

    // True once the attempt has ended; `device` is then the output, or null with the reason in `fault`.
    bool Done(std::unique_ptr<SdlAudioDevice>& device, std::string& fault);

private:
    struct Outcome {
        std::unique_ptr<SdlAudioDevice> device;
        std::string fault;
    };
    std::future<Outcome> result_;
    bool taken_ = false;
};

}  // namespace engine::sdl
