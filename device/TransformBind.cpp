/*
 * Places this object each frame from the target's position, rotation and scale; does nothing while
 * m_follow is off or Target is null.
 */
#include "device/TransformBind.h"

#include "engine/core/Quaternion.h"
#include "engine/scene/FieldTableOf.h"
#include "engine/scene/SceneObject.h"

const engine::FieldTable* TransformBind::DeclaredFields() const {
    using engine::Field;
    static constexpr engine::FieldInfo fields[] = {
        Field<TransformBind, &TransformBind::Target>("Target"),
        Field<TransformBind, &TransformBind::Offset>("Offset"),
        Field<TransformBind, &TransformBind::Rotate>("Rotate"),
        Field<TransformBind, &TransformBind::m_follow>("m_follow", false),
    };
    static const engine::FieldTable table = engine::MakeFieldTable<TransformBind>("TransformBind", fields);
    return &table;
}

void TransformBind::Update() {
    if (!m_follow || Target == nullptr) return;
    const engine::RectTransform& target = Target->Transform();
    const engine::Vec3 scale = target.LossyScale();
    const engine::Quat turn = target.Rotation();
    // Scaled before it is turned, so Offset stays in the target's own axes: x 1 at scale 2 lands 2
    // units along them.
    const engine::Vec3 scaled{Offset.x * scale.x, Offset.y * scale.y, Offset.z * scale.z};
    Transform().SetPosition(target.Position() + turn * scaled);
    // Multiplied on the right, Rotate turns about the target's axes, not the world's.
    Transform().SetRotation(turn * engine::Quat::Euler(Rotate));
}
