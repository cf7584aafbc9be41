/*
 * Copies a component onto another object through the field tables, where each type's table points
 * to its base's. The source's table also finds or adds the target, so both have the same type.
 */
#include "framework/ComponentUtil.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Utils {

std::vector<const engine::FieldInfo*> ComponentUtil::GetAllFields(const engine::FieldTable* type) {
    std::vector<const engine::FieldInfo*> out;
    for (const engine::FieldTable* t = type; t != nullptr; t = t->base)
        for (const engine::FieldInfo& field : t->fields) out.push_back(&field);
    return out;
}

engine::Component* ComponentUtil::CopyComponent(const engine::Component& source,
                                                engine::SceneObject& destination) {
    const engine::FieldTable* table = source.DeclaredFields();
    if (table == nullptr) {
        engine::Log::Error("CopyComponent: a component of " + source.Object().Name() +
                           " declares no fields to copy");
        return nullptr;
    }
    engine::Component* target = table->find(destination);
    // Adding only when none is found lets a repeated copy update the same component.
    if (target == nullptr) target = &table->add(destination);
    if (target == &source) return target;
    // Inherited fields come along through the base chain; a field without a copy function keeps
    // the target's value.
    for (const engine::FieldInfo* field : GetAllFields(table))
        if (!field->isStatic && field->copy != nullptr) field->copy(source, *target);
    target->SetEnabled(source.Enabled());
    return target;
}

}  // namespace Utils
