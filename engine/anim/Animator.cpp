/*
 * Plays an animator controller as one running state per layer. Binding copies the parameter
 * defaults into values_ and enters each layer's default state; Play and the setters bind on demand
 * through EnsureBound. For each layer, Update advances the playback, samples the pose, fires the
 * clip's events and then tries the transitions, in that order. Event handlers may call back into
 * the animator, so epoch_ marks a rebind and a layer's generation marks a state change, and Update
 * checks both before it goes on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// GetCurrentStateName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoState;
// A hair under the exit time still counts, as frame deltas rarely add up exactly.
constexpr double kExitTolerance = 1e-6;
}  // namespace

// Drops everything held for the previous controller. An active animator enters its default states
// at once; an inactive one waits for OnEnable or for the first Play or setter call.
void Animator::SetController(const AnimatorController* controller) {
    controller_ = controller;
    bound_ = false;
    layers_.clear();
    values_.clear();
    if (controller_ != nullptr) controller_->Check();
    if (controller_ != nullptr && IsActiveAndEnabled()) Rebind();
}

bool Animator::EnsureBound() {
    if (controller_ == nullptr) return false;
    if (!bound_) Rebind();
    return true;
}

void Animator::Rebind() {
    // Fresh LayerStates restart their generation counts, so a generation alone could match one
    // captured by a running Update; the epoch tells the two apart.
    ++epoch_;
    bound_ = true;
    values_.clear();
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
    layers_.assign(controller_->layers.size(), LayerState{});
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = controller_->layers[i];
        const int state = layer.FindState(layer.defaultState);
        // A layer whose default state is not found stays at -1, which Update and the getters skip.
        if (state >= 0) Enter(i, state, 0.f);
    }
}

void Animator::OnEnable() {
    // Still bound here means that keepStateOnDisable is set or that Play or a setter ran while
    // disabled; rebinding would throw that state away.
    if (controller_ != nullptr && !bound_) Rebind();
}

void Animator::OnDisable() {
    if (!keepStateOnDisable) bound_ = false;
}

// The state index is used unchecked, so callers pass only a found one. The generation rises even
// when the same state is entered again, so a restart is noticed too. The start is a fraction of
// the clip: 0.25 of a 2 second clip begins at 0.5 seconds.
void Animator::Enter(size_t layer, int state, float normalizedTime) {
    LayerState& entered = layers_[layer];
    entered.state = state;
    ++entered.generation;
    const AnimationClip* clip = controller_->layers[layer].states[static_cast<size_t>(state)].clip;
    entered.playback.Start(clip, clip != nullptr ? normalizedTime * clip->length : 0.f);
    Sample(layer);
}

void Animator::Sample(size_t layer) {
    const ClipPlayback& playback = layers_[layer].playback;
    if (playback.Clip() != nullptr) SampleClip(*playback.Clip(), playback.SampleTime(), Object(), warned_);
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // Binding comes before the layer check because only Rebind fills layers_.
    if (!EnsureBound()) {
        Log::Warning("Animator on " + Object().Path() + ": Play('" + std::string(state) +
                     "') without a controller");
        return false;
    }
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
        Log::Warning("Animator on " + Object().Path() + ": no layer " + std::to_string(layer));
        return false;
    }
    const int index = controller_->layers[static_cast<size_t>(layer)].FindState(state);
    if (index < 0) {
        Log::Warning("Animator on " + Object().Path() + ": no state '" + std::string(state) + "'");
        return false;
    }
    Enter(static_cast<size_t>(layer), index, std::max(0.f, normalizedTime));
    return true;
}

// Returns an index that fits the controller's parameters and, once bound, values_ as well; -1
// after logging an unknown name or a wrong type.
int Animator::ParameterIndex(std::string_view parameter, AnimatorParameterType type,
                             const char* operation) const {
    const int index = controller_ != nullptr ? controller_->FindParameter(parameter) : -1;
    if (index < 0) {
        Log::Warning("Animator on " + Object().Path() + ": " + operation + " of unknown parameter '" +
                     std::string(parameter) + "'");
        return -1;
    }
    if (controller_->parameters[static_cast<size_t>(index)].type != type) {
        Log::Warning("Animator on " + Object().Path() + ": " + operation + " on parameter '" +
                     std::string(parameter) + "' of another type");
        return -1;
    }
    return index;
}

void Animator::SetInteger(std::string_view parameter, int value) {
    const int index = ParameterIndex(parameter, AnimatorParameterType::Int, "SetInteger");
    // Binds before writing; a binding done afterwards would replace the value with the default.
    if (index >= 0 && EnsureBound()) values_[static_cast<size_t>(index)] = value;
}

int Animator::GetInteger(std::string_view parameter) const {
    const int index = ParameterIndex(parameter, AnimatorParameterType::Int, "GetInteger");
    if (index < 0) return 0;
    // While unbound, values_ may be empty or left over from before a disable, so the default is
    // given: the value the next binding starts from.
    return bound_ ? values_[static_cast<size_t>(index)]
                  : controller_->parameters[static_cast<size_t>(index)].defaultValue;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    const int index = ParameterIndex(parameter, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0 && EnsureBound()) values_[static_cast<size_t>(index)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view parameter) const {
    const int index = ParameterIndex(parameter, AnimatorParameterType::Bool, "GetBool");
    if (index < 0) return false;
    const size_t i = static_cast<size_t>(index);
    return (bound_ ? values_[i] : controller_->parameters[i].defaultValue) != 0;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (!bound_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kNoState;
    const LayerState& current = layers_[static_cast<size_t>(layer)];
    if (current.state < 0) return kNoState;
    return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(current.state)].name;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!bound_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.f;
    return static_cast<float>(layers_[static_cast<size_t>(layer)].playback.NormalizedTime());
}

bool Animator::MovesEndlessly() const {
    if (!bound_ || controller_ == nullptr || speed <= 0.f) return false;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].state < 0) continue;
        const AnimatorState& state = controller_->layers[i].states[static_cast<size_t>(layers_[i].state)];
        const AnimationClip* clip = layers_[i].playback.Clip();
        // One such layer is enough. A state speed of zero or less holds its clip still, so it does
        // not count.
        if (clip != nullptr && clip->loop && clip->length > 0.f && state.speed > 0.f) return true;
    }
    return false;
}

void Animator::Update() {
    if (!bound_ || controller_ == nullptr) return;
    // Negative speeds count as zero, here and for the state's own speed. With speed 2 and state
    // speed 0.5, a frame of 0.02 seconds advances the clip by 0.02.
    const float delta =
        (useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * std::max(0.f, speed);
    const uint32_t epoch = epoch_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (epoch_ != epoch || !bound_) return;  // an event handler rebound or disabled us
        if (layers_[i].state < 0) continue;
        const AnimatorState& state = controller_->layers[i].states[static_cast<size_t>(layers_[i].state)];
        // Read before Advance, since ExitTimeReached needs both ends of this frame's step.
        const double previous = layers_[i].playback.NormalizedTime();
        const ClipPlayback::Span span = layers_[i].playback.Advance(delta * std::max(0.f, state.speed));
        Sample(i);
        const uint32_t generation = layers_[i].generation;
        auto stillCurrent = [this, i, epoch, generation] {
            return epoch_ == epoch && bound_ && layers_[i].generation == generation && IsActiveAndEnabled();
        };
        if (const AnimationClip* clip = layers_[i].playback.Clip())
            FireEvents(*clip, span, Object(), stillCurrent);
        // A handler that called Play has already chosen the state, so no transition is tried on
        // top of it in this frame.
        if (stillCurrent()) TryTransition(i, previous);
    }
}

// Every condition must hold, so an empty list passes; a condition on an unknown parameter blocks
// its transition.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const int index = controller_->FindParameter(c.parameter);
        if (index < 0 || !c.Holds(values_[static_cast<size_t>(index)])) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, const LayerState& layer,
                               double previous) const {
    if (!transition.hasExitTime) return true;
    const double now = layer.playback.NormalizedTime();
    const AnimationClip* clip = layer.playback.Clip();
    const double exit = transition.exitTime;
    if (clip == nullptr || !clip->loop || clip->length <= 0.f || exit >= 1.0)
        return now >= exit - kExitTolerance;
    // A looping state under 1 exits each time a pass crosses that fraction.
    const double crossing = std::floor(now) + exit;
    // The second test catches a step that wrapped into a new pass. With exit 0.75, a step from 1.7
    // to 1.8 meets 1.75 in the first test; a step from 1.7 to 2.1 gives 2.75 there, and 1.75 in
    // the second.
    return (crossing > previous && crossing <= now + kExitTolerance) ||
           (crossing - 1.0 > previous && crossing - 1.0 <= now + kExitTolerance);
}

// Takes the first transition that qualifies, so list order is priority and a layer changes state
// this way at most once per Update. Parameters are left as they are: a bool that triggered a
// transition stays set until SetBool changes it.
bool Animator::TryTransition(size_t layer, double previousNormalized) {
    const AnimatorLayer& data = controller_->layers[layer];
    const LayerState& current = layers_[layer];
    const std::string& currentName = data.states[static_cast<size_t>(current.state)].name;
    for (const AnimatorTransition& t : data.transitions) {
        const bool anyState = t.from.empty();
        if (!anyState && t.from != currentName) continue;
        // Without this skip, an any-state transition whose conditions stay true would restart its
        // own destination each frame.
        if (anyState && t.to == currentName && !t.canTransitionToSelf) continue;
        // Without conditions and exit time a transition leaves at once.
        if (!ConditionsHold(t) || !ExitTimeReached(t, current, previousNormalized)) continue;
        const int destination = data.FindState(t.to);
        if (destination < 0) continue;  // reported by the controller check
        Enter(layer, destination, t.offset);
        return true;
    }
    return false;
}

}  // namespace engine
