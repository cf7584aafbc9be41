/*
 * Writes scene pointers as paths; two components on one object therefore give the same value.
 */
#include "engine/scene/FieldTable.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Json FieldJson(const SceneObject* v) {
    return v == nullptr ? Json(nullptr) : Json(v->Path());
}

Json FieldJson(const Component* v) {
    return v == nullptr ? Json(nullptr) : Json(v->Object().Path());
}

}  // namespace engine
