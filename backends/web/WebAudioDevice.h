#pragma once
// engine::AudioDevice through the browser's WebAudio: every WAV below the sound folder is decoded when the
// device opens; sound starts with the player's first touch or key, as browsers require. Until then (and
// for a clip still decoding) a voice is silent but lasts its clip's length, so the game's sound pool sees
// the same voices either way.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine::web {

class WebAudioDevice final : public AudioDevice {
public:
    // Null (logged) when the browser has no WebAudio.
    static std::unique_ptr<WebAudioDevice> Open(const std::string& soundFolder);

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }
    void Advance(float) override {}

private:
    WebAudioDevice() = default;
    float master_ = 1.f;
};

}  // namespace engine::web
