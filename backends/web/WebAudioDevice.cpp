/*
 * Passes sound calls on to the page's JavaScript, which keeps the voices; the only state held here
 * is the master volume. Volumes are clamped to 0..1 on the way.
 */
#include "backends/web/WebAudioDevice.h"

#include <algorithm>

#include "backends/web/WebBindings.h"
#include "engine/core/Log.h"

namespace engine::web {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(const std::string& soundFolder) {
    if (pl_audio_open(soundFolder.c_str()) == 0) {
        Log::Warning("this browser has no WebAudio: sounds are modelled silently");
        return nullptr;
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
}

int WebAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    return pl_audio_play(clip.file.c_str(), clip.length, std::clamp(volume, 0.f, 1.f), loop ? 1 : 0);
}

void WebAudioDevice::Stop(int voice) {
    pl_audio_stop(voice);
}

bool WebAudioDevice::IsPlaying(int voice) const {
    // Voice numbers of 0 or below count as not playing, without asking the page.
    return voice > 0 && pl_audio_playing(voice) != 0;
}

void WebAudioDevice::SetVolume(int voice, float volume) {
    pl_audio_volume(voice, std::clamp(volume, 0.f, 1.f));
}

void WebAudioDevice::SetMasterVolume(float volume) {
    // Stored after clamping, so MasterVolume reports the value that was sent: 1.5 reads back as 1.
    master_ = std::clamp(volume, 0.f, 1.f);
    pl_audio_master(master_);
}

}  // namespace engine::web
