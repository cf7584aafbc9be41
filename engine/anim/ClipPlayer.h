#pragma once
// Plays one of a list of named clips on its object, without a state machine. A clip that does not loop
// stops at its end (its last pose stays); events fire as with the animator. Playing a looping clip, it says
// it moves without end.
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayback.h"
#include "engine/render/EndlessMotion.h"
#include "engine/scene/Component.h"

namespace engine {

class ClipPlayer : public Component, public EndlessMotion {
public:
    std::vector<const AnimationClip*> clips;  // borrowed; found by their names
    const AnimationClip* clip = nullptr;      // the default clip (also playable without being listed)
    bool playAutomatically = true;            // play the default clip whenever the player is enabled
    float speed = 1.f;
    bool useUnscaledTime = false;

    // Starts the named clip from its beginning and applies its first pose; false (logged) when unknown.
    bool Play(std::string_view name);
    // Starts the default clip; false (logged) when there is none.
    bool Play();
    // Stops where it is; the current pose stays.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    // The clip playing or last played (null before any).
    const AnimationClip* Current() const { return playback_.Clip(); }
    float NormalizedTime() const { return static_cast<float>(playback_.NormalizedTime()); }
    bool MovesEndlessly() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const AnimationClip* Find(std::string_view name) const;
    void Begin(const AnimationClip& chosen);

    ClipPlayback playback_;
    bool playing_ = false;
    uint32_t generation_ = 0;
    bool warned_ = false;
};

}  // namespace engine
