/*
 * The particle system's stopped message and direct calls both lead to Despawn. The isDespawned_
 * flag turns repeated calls into no-ops until OnEnable clears it for the next use.
 */
#include "device/PooledItem.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/FieldTableOf.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"

const engine::FieldTable* PooledItem::DeclaredFields() const {
    static constexpr engine::FieldInfo fields[] = {
        engine::Field<PooledItem, &PooledItem::DespawnWhenOutCamera>("DespawnWhenOutCamera"),
        engine::Field<PooledItem, &PooledItem::isDespawned_>("IsDespawned", false)};
    static const engine::FieldTable table = engine::MakeFieldTable<PooledItem>("PooledItem", fields);
    return &table;
}

void PooledItem::Awake() {
    RegisterMessage(engine::ParticleSystem::kStoppedMessage, [this] { Despawn(); });
}

void PooledItem::Despawn() {
    if (isDespawned_) return;
    // Set before the object is handed over, so that a call arriving during the hand-over returns
    // at once.
    isDespawned_ = true;
    if (engine::ObjectPool* pool = engine::ObjectPool::Main()) {
        pool->Despawn(Object());
    } else {
        // Without a pool there is nothing to hand it back to; it goes.
        engine::Destroy(&Object());
    }
}
