/*
 * Writes a scene's fog values over the runtime's shared render settings and puts the whole earlier
 * set back on destruction.
 */
#include "device/Env.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/FieldTableOf.h"

const engine::FieldTable* Env::DeclaredFields() const {
    static constexpr engine::FieldInfo fields[] = {
        engine::Field<Env, &Env::FogColor>("FogColor"),
        engine::Field<Env, &Env::EnableFog>("EnableFog"),
        engine::Field<Env, &Env::FogStartDistance>("FogStartDistance"),
        engine::Field<Env, &Env::FogEndDistance>("FogEndDistance"),
    };
    static const engine::FieldTable table = engine::MakeFieldTable<Env>("Env", fields);
    return &table;
}

void Env::Apply() {
    engine::RenderSettings& render = engine::Runtime::Current().Render();
    // Saved on the first call only; a second Apply would otherwise store this component's own fog
    // as the state to restore.
    if (!applied_) before_ = render;
    applied_ = true;
    render.fogColor = FogColor;
    if (!EnableFog) return;
    render.fog = true;
    render.fogStartDistance = FogStartDistance;
    render.fogEndDistance = FogEndDistance;
}

void Env::OnDestroy() {
    // Nothing is restored when Apply never ran or the runtime is already gone.
    if (applied_ && engine::Runtime::HasCurrent()) engine::Runtime::Current().Render() = before_;
}
