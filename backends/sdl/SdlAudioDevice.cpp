/*
 * Plays sound clips by mixing them in SDL's audio callback. Play fetches the clip's samples from a
 * cache, decoding and converting the file on first use, then claims a free voice and returns an
 * id; Mix, called on the audio thread, adds the claimed voices into the output buffer and frees
 * those that finish. The voices and master volume are shared between the two threads, so the
 * methods that change them hold the output's lock. Opening can also run on a worker thread, whose
 * result is polled until it is ready.
 */
#include "backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/sdl/AlsaQuiet.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine::sdl {
namespace {

// Voice ids pack the voice and its play count: id = generation * kVoiceSpan + voice + 1.
constexpr int kVoiceSpan = 256;
// Keeps ids within a positive int: the largest is 4194303 * 256 + 255 + 1 = 2^30.
constexpr int kGenerationWrap = (1 << 30) / kVoiceSpan;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
// Our clips are a few hundred kilobytes at most.
constexpr size_t kMaxClipFileBytes = 64u << 20;

// Holds the output's lock for a scope: the audio thread reads the voices while it mixes.
class OutputLock {
public:
    explicit OutputLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~OutputLock() { SDL_UnlockAudioDevice(device_); }
    // A copy would unlock the output a second time.
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// Decodes a clip's file, read whole through the non-blocking reader: a pipe in its place is refused,
// never waited on.
bool LoadWav(const std::string& file, SDL_AudioSpec& wav, Uint8*& data, Uint32& length, std::string& fault) {
    std::string bytes;
    if (!ReadFileCapped(file, kMaxClipFileBytes, bytes, fault)) return false;
    // The stream reads `bytes` in place; SDL_LoadWAV_RW closes it before returning, so the buffer
    // outlives it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw != nullptr && SDL_LoadWAV_RW(rw, 1, &wav, &data, &length) != nullptr) return true;
    fault = SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioOptions& options) {
    std::string fault;
    std::unique_ptr<SdlAudioDevice> device = Open(options, fault);
    if (!device) Log::Warning("audio: " + fault);
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioOptions& options, std::string& fault) {
    QuietenAlsaUnlessVerbose();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fault = std::string("no sound output: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = options.frequency;
    want.format = kFormat;
    want.channels = static_cast<Uint8>(std::clamp(options.channels, 1, 8));
    want.samples = static_cast<Uint16>(std::clamp(options.chunkSize, 64, 8192));
    want.callback = &SdlAudioDevice::Callback;
    // A voice's index must fit below kVoiceSpan, or ids of different voices would collide.
    const int voices = std::clamp(options.voices, 1, kVoiceSpan);
    std::unique_ptr<SdlAudioDevice> out(new SdlAudioDevice(voices));
    // The callback keeps this raw pointer. The object lives on the heap, so handing the unique_ptr
    // to the caller does not move it.
    want.userdata = out.get();
    // Opened paused: the callback runs only once the object is complete. No format changes are
    // allowed, so SDL converts to whatever the hardware takes and the mix stays in one format.
    SDL_AudioSpec have{};
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // device_ is still 0 here, so the destructor skips its cleanup and the audio subsystem is
    // released just once.
    if (out->device_ == 0) {
        fault = std::string("cannot open the sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->frequency_ = have.freq;
    out->channels_ = have.channels;
    if (options.start) SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioDevice::SdlAudioDevice(int voices) : voices_(static_cast<size_t>(voices)) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;       // never opened: Open has cleaned up
    SDL_CloseAudioDevice(device_);  // waits for the audio thread, which borrows this object
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->Mix(stream, bytes);
}

// SDL holds the device's lock while its callback runs, so no voice changes halfway through a
// buffer.
void SdlAudioDevice::Mix(uint8_t* out, int bytes) {
    std::memset(out, 0, static_cast<size_t>(bytes));  // signed samples: zero is silence
    for (Voice& voice : voices_) {
        if (voice.sound == nullptr) continue;
        // SDL's scale runs from 0 to 128: a voice at 0.5 under a master of 0.5 mixes at 32.
        const int volume = static_cast<int>(std::lround(voice.volume * master_ * SDL_MIX_MAXVOLUME));
        const std::vector<uint8_t>& samples = voice.sound->samples;
        int written = 0;
        // One buffer may span several passes of a loop: 4096 bytes from a 1000-byte looping clip
        // take four whole passes and 96 bytes more, leaving position at 96.
        while (written < bytes && voice.sound != nullptr) {
            const size_t left = samples.size() - voice.position;
            const int n = static_cast<int>(std::min(left, static_cast<size_t>(bytes - written)));
            // A muted voice skips the mixing but still advances, so it ends on time and comes back
            // in step when turned up.
            if (volume > 0 && n > 0)
                SDL_MixAudioFormat(out + written, samples.data() + voice.position, kFormat,
                                   static_cast<Uint32>(n), volume);
            written += n;
            voice.position += static_cast<size_t>(n);
            if (voice.position >= samples.size()) {
                voice.position = 0;
                // An empty clip is freed even when looping; it would never add to `written`, and
                // the loop would not end.
                if (!voice.loop || samples.empty()) voice.sound = nullptr;
            }
        }
    }
}

// Runs without the output's lock, so slow decoding does not stall the audio thread, which reaches
// samples through the voices and not through this map. Each Sound sits behind its own pointer, so
// its address survives the map's growth.
const SdlAudioDevice::Sound* SdlAudioDevice::SoundFor(const AudioClip& clip) {
    auto it = sounds_.find(clip.file);
    if (it != sounds_.end()) return it->second.get();
    std::unique_ptr<Sound> sound;
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    std::string fault;
    if (LoadWav(clip.file, wav, data, length, fault)) {
        SDL_AudioCVT cvt{};
        const int needed = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, kFormat,
                                             static_cast<Uint8>(channels_), frequency_);
        if (needed < 0) {
            fault = SDL_GetError();
        } else {
            sound = std::make_unique<Sound>();
            // SDL converts in place, so the buffer needs room for the largest intermediate stage,
            // not just the input; it is trimmed to the converted length afterwards.
            sound->samples.resize(static_cast<size_t>(length) *
                                  static_cast<size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(sound->samples.data(), data, length);
            cvt.buf = sound->samples.data();
            cvt.len = static_cast<int>(length);
            if (needed > 0 && SDL_ConvertAudio(&cvt) != 0) {
                fault = SDL_GetError();
                sound.reset();
            } else {
                sound->samples.resize(
                    static_cast<size_t>(needed > 0 ? cvt.len_cvt : static_cast<int>(length)));
            }
        }
        SDL_FreeWAV(data);
    }
    if (!sound)
        Log::Warning("audio: cannot load clip '" + clip.name + "' from '" + clip.file + "': " + fault);
    // Taken before the move below empties `sound`. A failure is stored as null too, so the file is
    // not tried again.
    const Sound* loaded = sound.get();
    sounds_.emplace(clip.file, std::move(sound));
    return loaded;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    const Sound* sound = SoundFor(clip);
    if (sound == nullptr) return 0;
    OutputLock lock(device_);
    const auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound == nullptr; });
    if (free == voices_.end()) {
        Log::Warning("audio: no free voice for '" + clip.name + "'");
        return 0;
    }
    Voice& voice = *free;
    voice.sound = sound;
    voice.position = 0;
    voice.volume = Clamp01(volume);
    voice.loop = loop;
    // The voice's previous id stops matching from here on.
    voice.generation = (voice.generation + 1) % kGenerationWrap;
    // Voice 3 on generation 2 gives 2 * 256 + 3 + 1 = 516. The added 1 keeps 0 free to mean that
    // nothing plays.
    return voice.generation * kVoiceSpan + static_cast<int>(free - voices_.begin()) + 1;
}

// Undoes Play's packing: 516 gives 515 % 256 = 3 and 515 / 256 = 2.
int SdlAudioDevice::VoiceOf(int id) const {
    if (id <= 0) return -1;
    const int index = (id - 1) % kVoiceSpan;
    const int generation = (id - 1) / kVoiceSpan;
    // An id can name a slot this output lacks: with 32 voices, id 300 decodes to index 43.
    if (index >= static_cast<int>(voices_.size())) return -1;
    const Voice& voice = voices_[static_cast<size_t>(index)];
    return voice.generation == generation && voice.sound != nullptr ? index : -1;
}

void SdlAudioDevice::Stop(int voice) {
    // Locked before the lookup, since Mix could otherwise end the voice between the check and the
    // write.
    OutputLock lock(device_);
    const int index = VoiceOf(voice);
    if (index >= 0) voices_[static_cast<size_t>(index)].sound = nullptr;
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    OutputLock lock(device_);
    return VoiceOf(voice) >= 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    OutputLock lock(device_);
    const int index = VoiceOf(voice);
    if (index >= 0) voices_[static_cast<size_t>(index)].volume = Clamp01(volume);
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    OutputLock lock(device_);
    master_ = Clamp01(volume);
}

// The options are captured by copy because the worker may outlive the caller's. An explicit async
// launch matters: a deferred task would never report ready to Done's zero-length wait.
SdlAudioOpening::SdlAudioOpening(const SdlAudioOptions& options)
    : result_(std::async(std::launch::async, [options] {
          Outcome outcome;
          outcome.device = SdlAudioDevice::Open(options, outcome.fault);
          return outcome;
      })) {}

SdlAudioOpening::~SdlAudioOpening() = default;  // waits for an attempt still under way

bool SdlAudioOpening::Done(std::unique_ptr<SdlAudioDevice>& device, std::string& fault) {
    // The future can be read only once; later calls return true and leave both arguments
    // untouched.
    if (taken_) return true;
    if (result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Outcome outcome = result_.get();
    device = std::move(outcome.device);
    fault = std::move(outcome.fault);
    taken_ = true;
    return true;
}

}  // namespace engine::sdl
