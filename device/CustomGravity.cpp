/*
 * Switches the engine's gravity off for the body in Start and registers a step hook that applies
 * the replacement. The hook captures this, so OnDestroy has to remove it before the component is
 * gone.
 */
#include "device/CustomGravity.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/FieldTableOf.h"

const engine::FieldTable* CustomGravity::DeclaredFields() const {
    using engine::Field;
    static constexpr engine::FieldInfo fields[] = {
        Field<CustomGravity, &CustomGravity::Rigidbody>("Rigidbody"),
        Field<CustomGravity, &CustomGravity::gravityScale>("gravityScale"),
        Field<CustomGravity, &CustomGravity::globalGravity>("globalGravity"),
    };
    static const engine::FieldTable table = engine::MakeFieldTable<CustomGravity>("CustomGravity", fields);
    return &table;
}

void CustomGravity::Start() {
    if (Rigidbody == nullptr) return;
    Rigidbody->SetUseGravity(false);
    engine::PhysicsWorld2D::Current().AddStepHook(this, [this] { Step(); });
}

void CustomGravity::Step() {
    // While this component is inactive the body gets neither gravity, since the engine's stays
    // off.
    if (Rigidbody == nullptr || !IsActiveAndEnabled()) return;
    Rigidbody->AddForce({0.f, globalGravity * gravityScale}, engine::ForceMode2D::Acceleration);
}

void CustomGravity::OnDestroy() {
    // The physics world is asked for only while a runtime exists, as this hook may run without
    // one.
    if (engine::Runtime::HasCurrent()) engine::PhysicsWorld2D::Current().RemoveStepHook(this);
}
