#pragma once
// Components that keep a static `Instance`: the first copy claims it, a later copy destroys its own object.
#include "engine/scene/SceneObject.h"

namespace engine {

enum class InstanceLifetime { Scene, KeptAlive };

// Call from Awake. Returns false (and marks the copy's object for destruction) when another instance lives.
template <class T>
bool ClaimSingleInstance(T*& instance, T& self, InstanceLifetime lifetime = InstanceLifetime::Scene) {
    if (instance != nullptr && instance != &self) {
        Destroy(&self.Object());
        return false;
    }
    if (lifetime == InstanceLifetime::KeptAlive) DontDestroyOnLoad(self.Object());
    instance = &self;
    return true;
}

// Call from OnDestroy: clears the instance only when it is this copy.
template <class T>
void ReleaseSingleInstance(T*& instance, const T& self) {
    if (instance == &self) instance = nullptr;
}

}  // namespace engine
