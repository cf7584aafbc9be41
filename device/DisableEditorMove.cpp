/*
 * Publishes the Enable flag through a field table that is built on the first call and then shared
 * by every instance.
 */
#include "device/DisableEditorMove.h"

#include "engine/scene/FieldTableOf.h"

const engine::FieldTable* DisableEditorMove::DeclaredFields() const {
    static constexpr engine::FieldInfo fields[] = {
        engine::Field<DisableEditorMove, &DisableEditorMove::Enable>("Enable")};
    static const engine::FieldTable table =
        engine::MakeFieldTable<DisableEditorMove>("DisableEditorMove", fields);
    return &table;
}
