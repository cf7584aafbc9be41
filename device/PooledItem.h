#pragma once
// Hands a particle object back to the object pool that made it once its particles have played out.
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class PooledItem : public engine::Component {
public:
    bool DespawnWhenOutCamera = false;  // kept for scene wiring; leaving the view does nothing

    bool IsDespawned() const { return isDespawned_; }
    // Returns the object to the pool at once.
    void Despawn();
    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Awake() override;
    void OnEnable() override { isDespawned_ = false; }

private:
    bool isDespawned_ = false;
};
