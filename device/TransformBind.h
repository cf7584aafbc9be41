#pragma once
// Follows another object: each frame, while following, takes the target's point `Offset` (in the
// target's local space) as its position and the target's rotation turned further by `Rotate`.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace engine {
class SceneObject;
}

class TransformBind : public engine::Component {
public:
    engine::SceneObject* Target = nullptr;
    engine::Vec3 Offset{};
    engine::Vec3 Rotate{};  // Euler angles in degrees
    bool m_follow = false;

    void SetFollow(bool b) { m_follow = b; }
    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Update() override;
};
