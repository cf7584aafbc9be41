/*
 * Recolours the listed renderers on demand and exposes that list as a declared field.
 */
#include "device/ParticleModify.h"

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/FieldTableOf.h"

const engine::FieldTable* ParticleModify::DeclaredFields() const {
    static constexpr engine::FieldInfo fields[] = {
        engine::Field<ParticleModify, &ParticleModify::PsrColorNeedSets>("PsrColorNeedSets")};
    static const engine::FieldTable table = engine::MakeFieldTable<ParticleModify>("ParticleModify", fields);
    return &table;
}

void ParticleModify::SetColor(engine::Color c) {
    for (engine::ParticleSystemRenderer* renderer : PsrColorNeedSets) {
        // An empty slot in the list is skipped, so the remaining renderers still get their colour.
        if (renderer == nullptr) continue;
        engine::Material material = renderer->material();
        material.color = c;
        // The colour was set on a local Material, so it is handed back to the renderer explicitly.
        renderer->SetMaterial(material);
    }
}
