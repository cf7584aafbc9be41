/*
 * Builds and checks the data an Animator runs from. States, transitions and parameters refer to
 * each other by name only, so a transition may be added before the states it names. Lookups search
 * in order and take the first match, and Check reports names that lead nowhere. Order of addition
 * matters: a layer's first state becomes its default, and transitions are tried in the order they
 * are stored.
 */
#include "engine/anim/AnimatorController.h"

#include <cassert>

#include "engine/core/Log.h"

namespace engine {

// Bool parameters are stored as 0 or 1, so one int serves both types; IsTrue and IsFalse ignore
// the threshold.
bool AnimatorCondition::Holds(int value) const {
    switch (mode) {
        case ConditionMode::Equals:
            return value == threshold;
        case ConditionMode::NotEquals:
            return value != threshold;
        case ConditionMode::Greater:
            return value > threshold;
        case ConditionMode::Less:
            return value < threshold;
        case ConditionMode::IsTrue:
            return value != 0;
        case ConditionMode::IsFalse:
            return value == 0;
    }
    return false;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, int threshold) {
    // Calls add up, and the animator wants all conditions met: Greater 2 followed by Less 5 lets
    // only 3 and 4 through.
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    return When(std::move(parameter), value ? ConditionMode::IsTrue : ConditionMode::IsFalse);
}

// Measured in clip lengths. On a looping clip a value below 1 is met once in each pass, while 1 or
// more counts passes since the state was entered.
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::StartingAt(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorController& AnimatorController::AddInteger(std::string parameter, int defaultValue) {
    parameters.push_back({std::move(parameter), AnimatorParameterType::Int, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    parameters.push_back({std::move(parameter), AnimatorParameterType::Bool, defaultValue ? 1 : 0});
    return *this;
}

int AnimatorController::AddLayer(std::string layerName) {
    layers.push_back(AnimatorLayer{std::move(layerName), {}, {}, {}});
    return static_cast<int>(layers.size()) - 1;
}

AnimatorLayer& AnimatorController::LayerAt(int layer) {
    // Layer 0 appears on first use, so a controller with a single layer needs no AddLayer; any
    // other index must have been added before.
    if (layers.empty() && layer == 0) AddLayer("Base Layer");
    assert(layer >= 0 && static_cast<size_t>(layer) < layers.size() && "animator layer does not exist");
    return layers[static_cast<size_t>(layer)];
}

AnimatorController& AnimatorController::AddState(std::string stateName, const AnimationClip* clip,
                                                 float speed, int layer) {
    AnimatorLayer& target = LayerAt(layer);
    // Copied before the push below moves the name away.
    if (target.defaultState.empty()) target.defaultState = stateName;
    target.states.push_back({std::move(stateName), clip, speed});
    return *this;
}

// The returned reference points into the layer's vector, and adding another transition to that
// layer can invalidate it. Finish chaining When or AfterExitTime before the next add.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
    AnimatorLayer& target = LayerAt(layer);
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    // Any-state transitions are tried first, so keep them ahead of the others.
    if (transition.from.empty()) {
        // Goes behind the any-state entries already there, keeping their order: with two of them
        // ahead of one named transition, the new one lands at index 2.
        size_t at = 0;
        while (at < target.transitions.size() && target.transitions[at].from.empty()) ++at;
        return *target.transitions.insert(target.transitions.begin() + static_cast<std::ptrdiff_t>(at),
                                          std::move(transition));
    }
    target.transitions.push_back(std::move(transition));
    return target.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) {
    return AddTransition("", std::move(to), layer);
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Logs every fault rather than stopping at the first, and changes nothing. A layer without states
// passes with no default state.
bool AnimatorController::Check() const {
    bool clean = true;
    auto fault = [&](const std::string& what) {
        Log::Error("animator controller '" + name + "': " + what);
        clean = false;
    };
    for (const AnimatorLayer& layer : layers) {
        const std::string where = "layer '" + layer.name + "'";
        if (!layer.states.empty() && layer.FindState(layer.defaultState) < 0)
            fault(where + ": unknown default state '" + layer.defaultState + "'");
        for (const AnimatorTransition& t : layer.transitions) {
            const std::string what =
                where + ": transition '" + (t.from.empty() ? "(any)" : t.from) + "' -> '" + t.to + "'";
            if (!t.from.empty() && layer.FindState(t.from) < 0) fault(what + ": unknown source state");
            if (layer.FindState(t.to) < 0) fault(what + ": unknown destination state");
            // Only any-state transitions are reported here; from a named state, an unconditional
            // one is a plain way to move straight on.
            if (t.conditions.empty() && !t.hasExitTime && t.from.empty())
                fault(what + ": neither conditions nor exit time; it would fire every frame");
            for (const AnimatorCondition& c : t.conditions)
                if (FindParameter(c.parameter) < 0) fault(what + ": unknown parameter '" + c.parameter + "'");
        }
    }
    return clean;
}

}  // namespace engine
