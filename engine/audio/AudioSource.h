#pragma once
// A component that plays clips on the runtime's audio device. Its voices stop when it is disabled,
// its object deactivated, or it is destroyed.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();

    const AudioClip* clip = nullptr;  // borrowed, usually from the resource store
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = true;    // plays `clip` each time the source becomes enabled on an active object
    bool voiceChannel = false;  // speaks lines rather than playing effects (the scene dump tells them apart)

    // (Re)starts `clip` from the beginning; a missing clip is logged and nothing plays.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // True while the clip or any one-shot of this source is sounding.
    bool IsPlaying() const;
    // Plays `oneShot` once over whatever is playing, at `volume` x volumeScale; null is ignored.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.f);
    // Changes the volume, also of the clip already playing.
    void SetVolume(float value);
    // Scales what the clip is heard at without changing `volume` (effects are lowered under a spoken
    // line), also for the clip already playing; one-shots keep the level they started at.
    void SetDucking(float gain);
    float Ducking() const { return ducking_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        int id = 0;
        uint32_t generation = 0;
    };
    bool Sounding(const Voice& voice) const;
    void StopVoice(Voice& voice);

    Voice main_;
    float ducking_ = 1.f;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
