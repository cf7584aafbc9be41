#include "device/AlignToView.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldTableOf.h"
#include "engine/scene/SceneObject.h"

const engine::FieldTable* AlignToView::DeclaredFields() const {
    static constexpr engine::FieldInfo fields[] = {
        engine::Field<AlignToView, &AlignToView::AlignToCamera>("AlignToCamera")};
    static const engine::FieldTable table = engine::MakeFieldTable<AlignToView>("AlignToView", fields);
    return &table;
}

void AlignToView::LateUpdate() {
    // The main camera is asked for afresh rather than kept: a kept one would dangle after a scene load.
    const engine::Camera* camera = AlignToCamera != nullptr ? AlignToCamera : engine::Camera::Main();
    if (camera == nullptr) return;
    Transform().SetRotation(camera->Transform().Rotation());
}
