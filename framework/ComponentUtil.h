#pragma once
// Component reflection over the field tables component types declare (engine/scene/FieldTable.h).
#include <vector>

#include "engine/scene/FieldTable.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace Utils {

class ComponentUtil {
public:
    ComponentUtil() = delete;

    // The fields the type declares (static ones too), then those of each base type up the chain; empty
    // for no type.
    static std::vector<const engine::FieldInfo*> GetAllFields(const engine::FieldTable* type);
    // The destination's component of the source's exact type (added when missing), with every non-static
    // field copied from the source, and its enabled state. A source whose type declares no fields is
    // logged and gives null.
    static engine::Component* CopyComponent(const engine::Component& source,
                                            engine::SceneObject& destination);
};

}  // namespace Utils
