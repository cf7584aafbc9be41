#pragma once
// Reuses scene objects made from templates: Spawn takes a free copy of the template (or builds one) and
// activates it under a parent; Despawn hands it back, deactivated and parked under the pool's object,
// at once or after a delay in game time. Each copy remembers its template, so a despawned object only
// ever comes back for the same template. An object the pool did not make is destroyed instead.
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class ObjectPool;

// Marks a copy made by a pool; lets the pool forget a copy destroyed while out.
class PoolMember : public Component {
public:
    ObjectPool* pool = nullptr;
    const Template* source = nullptr;
    bool inPool = false;

protected:
    void OnDestroy() override;
};

class ObjectPool : public Component {
public:
    // The first pool alive, if any.
    static ObjectPool* Main();

    // An active copy of the template under `parent` (a root of the active scene when null): a free one
    // when there is one (its components see OnDisable and OnEnable again), else a new one. The template
    // must outlive the pool, as copies are told apart by its address.
    SceneObject& Spawn(const Template& source, SceneObject* parent = nullptr);
    // Hands the object back now, or after `delay` game seconds (if it is still out then). Objects that
    // are not this pool's copies are destroyed.
    void Despawn(SceneObject& object, float delay = 0.f);
    size_t FreeCount(const Template& source) const;
    size_t LiveCount() const { return live_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class PoolMember;
    void Forget(PoolMember& member);
    struct Pending {
        PoolMember* member = nullptr;
        double dueTime = 0.0;
    };
    std::unordered_map<const Template*, std::vector<PoolMember*>> free_;
    std::vector<PoolMember*> out_;
    std::vector<Pending> pending_;
    size_t live_ = 0;
};

}  // namespace engine
