#pragma once
// The state machine an animator runs, as plain data shared by every animator that uses it: parameters,
// and layers of named states (each playing a clip) with transitions between them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Int, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;  // bools as 0 / 1
};

enum class ConditionMode {
    Equals,
    NotEquals,
    Greater,
    Less,
    IsTrue,
    IsFalse,
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::Equals;
    int threshold = 0;

    // Whether `value` (the parameter's current value) meets the condition.
    bool Holds(int value) const;
};

struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;  // also wait until the source state's normalized time reaches exitTime
    float exitTime = 1.f;
    float offset = 0.f;                // normalized time the destination starts at
    bool canTransitionToSelf = false;  // for any-state transitions: may restart the current state

    // Builder steps; the reference they return is valid until the next transition is added.
    AnimatorTransition& When(std::string parameter, ConditionMode mode, int threshold = 0);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& AfterExitTime(float normalizedTime = 1.f);
    AnimatorTransition& StartingAt(float normalizedTime);
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // borrowed; null is an empty state, over at once
    float speed = 1.f;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;                     // the first state added unless set
    std::vector<AnimatorTransition> transitions;  // tried in order, any-state ones first

    int FindState(std::string_view stateName) const;  // index, or -1
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Builder steps. Layer 0 is created on first use when no layer was added.
    AnimatorController& AddInteger(std::string parameter, int defaultValue = 0);
    AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
    int AddLayer(std::string layerName);
    AnimatorController& AddState(std::string stateName, const AnimationClip* clip, float speed = 1.f,
                                 int layer = 0);
    AnimatorTransition& AddTransition(std::string from, std::string to, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string to, int layer = 0);

    int FindParameter(std::string_view parameter) const;  // index, or -1
    // Logs every fault (unknown states or parameters, transitions that could never wait); true when none.
    bool Check() const;

private:
    AnimatorLayer& LayerAt(int layer);
};

}  // namespace engine
