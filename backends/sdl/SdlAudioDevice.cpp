#include "backends/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine::sdl {
namespace {

// Voice ids pack the channel and its play count: id = generation * kChannelSpan + channel + 1.
constexpr int kChannelSpan = 256;
constexpr int kGenerationWrap = (1 << 30) / kChannelSpan;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound output: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.channels, options.chunkSize) != 0) {
        Log::Warning(std::string("audio: cannot open the sound device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int voices = std::clamp(options.voices, 1, kChannelSpan);
    Mix_AllocateChannels(voices);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(voices));
}

SdlAudioDevice::SdlAudioDevice(int voices) : channels_(static_cast<size_t>(voices)) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk) {
        Log::Warning("audio: cannot load clip '" + clip.name + "' from '" + clip.file +
                     "': " + Mix_GetError());
    }
    chunks_.emplace(clip.file, chunk);
    return chunk;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        Log::Warning("audio: no free voice for '" + clip.name + "'");
        if (channel >= 0) Mix_HaltChannel(channel);
        return 0;
    }
    Channel& state = channels_[static_cast<size_t>(channel)];
    state.generation = (state.generation + 1) % kGenerationWrap;
    state.volume = Clamp01(volume);
    ApplyVolume(channel);
    return state.generation * kChannelSpan + channel + 1;
}

int SdlAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    const int channel = (voice - 1) % kChannelSpan;
    const int generation = (voice - 1) / kChannelSpan;
    if (channel >= static_cast<int>(channels_.size())) return -1;
    return channels_[static_cast<size_t>(channel)].generation == generation ? channel : -1;
}

void SdlAudioDevice::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[static_cast<size_t>(channel)].volume = Clamp01(volume);
    ApplyVolume(channel);
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    master_ = Clamp01(volume);
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) ApplyVolume(channel);
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const float volume = channels_[static_cast<size_t>(channel)].volume * master_;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace engine::sdl
