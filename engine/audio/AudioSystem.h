#pragma once
// Audio for the runtime: the output device (backend), the global listener volume.
namespace engine {

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    // Advances playback bookkeeping by real time (once per frame).
    void Update(float unscaledDeltaTime);
};

}  // namespace engine
