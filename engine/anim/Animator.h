#pragma once
// Runs an animator controller on its object: one current state per layer, parameters, transitions, and
// the clip of each current state sampled onto the object and its children in Update (later layers
// over earlier ones). Game time by default; `useUnscaledTime` runs it on real time. While a layer plays a
// looping clip, it says it moves without end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/render/EndlessMotion.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component, public EndlessMotion {
public:
    float speed = 1.f;  // multiplies every state's speed
    bool useUnscaledTime = false;
    // Without it, disabling the animator forgets its states and parameters: enabled again, it restarts
    // from the defaults. Play and Set* on a disabled animator take effect when it is enabled.
    bool keepStateOnDisable = false;

    // Binds a controller (borrowed); parameters and states start from their defaults.
    void SetController(const AnimatorController* controller);
    const AnimatorController* Controller() const { return controller_; }

    // Switches the layer to the named state at the normalized time and applies its pose at once; false
    // (logged) for an unknown state or layer.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);

    // Parameters by name; an unknown name or a type mismatch is logged and ignored (get gives 0 / false).
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    // The current state of a layer ("" without a controller).
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const {
        return GetCurrentStateName(layer) == state;
    }
    // Time over clip length of the layer's current state; past 1 for looping clips (pass count + fraction).
    float GetNormalizedTime(int layer = 0) const;
    size_t LayerCount() const { return layers_.size(); }
    bool MovesEndlessly() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct LayerState {
        int state = -1;
        ClipPlayback playback;
        uint32_t generation = 0;  // bumped on every state change, so event loops notice
    };
    bool EnsureBound();
    void Rebind();
    void Enter(size_t layer, int state, float normalizedTime);
    void Sample(size_t layer);
    bool TryTransition(size_t layer, double previousNormalized);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, const LayerState& layer,
                         double previous) const;
    int ParameterIndex(std::string_view parameter, AnimatorParameterType type, const char* operation) const;

    const AnimatorController* controller_ = nullptr;
    std::vector<LayerState> layers_;
    std::vector<int> values_;  // parameter values, parallel to the controller's parameters
    uint32_t epoch_ = 0;       // bumped on rebinding
    bool bound_ = false;
    bool warned_ = false;
};

}  // namespace engine
