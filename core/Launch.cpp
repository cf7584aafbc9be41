/*
 * Claims the single instance in Awake, then runs a routine from Start that waits, loads "Main",
 * waits again and destroys its own object.
 */
#include "core/Launch.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"

void Launch::Awake() {
    // LoadMain goes on after LoadScene, so this object has to outlive the scene it started in.
    engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive);
}

void Launch::Start() {
    StartRoutine(LoadMain());
}

void Launch::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}

engine::Routine Launch::LoadMain() {
    co_await engine::WaitSeconds{0.5f};
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    engine::Runtime::Current().Scenes().LoadScene("Main");
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    co_await engine::WaitSeconds{0.5f};
    Close();
}

void Launch::Close() {
    engine::ReleaseSingleInstance(Instance, *this);
    engine::Destroy(&Object());
}
