/*
 * Destroys or deactivates the object this component sits on. Awake makes the handlers reachable by
 * message name but starts no timer: the countdown needs a call of Init, while the animation and
 * disable paths work without it and act when their switch is set.
 */
#include "framework/lifetime/AutoDesactive.h"

#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"

namespace framework {

void AutoDesactive::Awake() {
    // Animation clips reach the end notices by name.
    RegisterMessage("OnAnimationPlayFinished", [this](const engine::MessageArgument& argument) {
        OnAnimationPlayFinished(argument.intParameter);
    });
    RegisterMessage("OnAnimationPlayFinished2", [this](const engine::MessageArgument& argument) {
        OnAnimationPlayFinished2(std::string(argument.stringParameter));
    });
    RegisterMessage("Desactive", [this] { Desactive(); });
}

void AutoDesactive::Init() {
    StartRoutine(DestorySelf());
}

engine::Routine AutoDesactive::DestorySelf() {
    // The switch is tested once, before the wait, so flipping it during the countdown changes
    // nothing.
    if (IgnoreTimeScale)
        co_await engine::WaitRealSeconds{Delay};
    else
        co_await engine::WaitSeconds{Delay};
    engine::Destroy(&Object());
}

void AutoDesactive::Desactive() {
    Object().SetActive(false);
}

void AutoDesactive::OnAnimationPlayFinished(int /*animId*/) {
    if (DismissByAnimEvent) engine::Destroy(&Object());
}

void AutoDesactive::OnAnimationPlayFinished2(const std::string& /*animId*/) {
    if (DismissByAnimEvent) engine::Destroy(&Object());
}

void AutoDesactive::OnDisable() {
    if (DismissWhenInvisible) engine::Destroy(&Object());
}

}  // namespace framework
