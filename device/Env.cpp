/*
 * Hands the stored fog colour to the current runtime's renderer when Apply is called; a later
 * change to FogColor needs another call.
 */
#include "device/Env.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/FieldTableOf.h"

const engine::FieldTable* Env::DeclaredFields() const {
    static constexpr engine::FieldInfo fields[] = {engine::Field<Env, &Env::FogColor>("FogColor")};
    static const engine::FieldTable table = engine::MakeFieldTable<Env>("Env", fields);
    return &table;
}

void Env::Apply() {
    engine::Runtime::Current().Render().fogColor = FogColor;
}
