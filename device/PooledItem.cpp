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
    isDespawned_ = true;
    // Back to the pool that made it: another pool would take it for a stranger and destroy it.
    const engine::PoolMember* member = Object().GetComponent<engine::PoolMember>();
    if (member != nullptr && member->pool != nullptr) {
        member->pool->Despawn(Object());
    } else {
        // No pool made it (or its pool is gone): there is nothing to hand it back to; it goes.
        engine::Destroy(&Object());
    }
}
