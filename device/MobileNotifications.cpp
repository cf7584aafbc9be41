/*
 * Claims the single instance on waking and gives it up on destruction, both through the shared
 * Instance pointer.
 */
#include "device/MobileNotifications.h"

#include "engine/scene/FieldTableOf.h"
#include "engine/scene/SingleInstance.h"

const engine::FieldTable* MobileNotifications::DeclaredFields() const {
    // The fields and the table are static, so each call returns the same address.
    static constexpr engine::FieldInfo fields[] = {
        engine::StaticField<&MobileNotifications::Instance>("Instance")};
    static const engine::FieldTable table =
        engine::MakeFieldTable<MobileNotifications>("MobileNotifications", fields);
    return &table;
}

void MobileNotifications::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive);
}

void MobileNotifications::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}
