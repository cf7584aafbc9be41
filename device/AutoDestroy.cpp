/*
 * Starts a routine that waits for the delay and then destroys the object holding this component.
 */
#include "device/AutoDestroy.h"

#include "engine/scene/FieldTableOf.h"
#include "engine/scene/SceneObject.h"

const engine::FieldTable* AutoDestroy::DeclaredFields() const {
    static constexpr engine::FieldInfo fields[] = {engine::Field<AutoDestroy, &AutoDestroy::delay>("delay")};
    static const engine::FieldTable table = engine::MakeFieldTable<AutoDestroy>("AutoDestroy", fields);
    return &table;
}

void AutoDestroy::Start() {
    StartRoutine(DestroyLater());
}

// The delay is read as the wait begins, so a value assigned before Start takes effect.
engine::Routine AutoDestroy::DestroyLater() {
    co_await engine::WaitSeconds{delay};
    engine::Destroy(&Object());
}
