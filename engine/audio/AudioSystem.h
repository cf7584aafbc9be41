#pragma once
// Audio for the runtime: the output device (backend) and the global listener volume.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Installs the output device; nullptr goes back to the built-in silent model device. Voices of the
    // previous device are forgotten (the device generation changes). The listener volume carries over.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device_; }
    const AudioDevice& Device() const { return *device_; }
    // Changes whenever the device is replaced, so holders of voice ids can tell theirs are gone.
    uint32_t DeviceGeneration() const { return generation_; }

    // The global listener volume, 0 to 1, applied as the device's master volume.
    void SetListenerVolume(float volume);
    float ListenerVolume() const { return listenerVolume_; }

    // Advances playback bookkeeping by real time (once per frame).
    void Update(float unscaledDeltaTime);

private:
    std::unique_ptr<AudioDevice> device_;
    uint32_t generation_ = 0;
    float listenerVolume_ = 1.f;
};

// Static facade over the current runtime's listener volume.
class AudioListener {
public:
    static void SetVolume(float volume);
    static float Volume();
};

}  // namespace engine
