#pragma once
// Keeps its object turned the way the camera is (the main camera unless one is given).
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace engine {
class Camera;
}

class AlignToView : public engine::Component {
public:
    engine::Camera* AlignToCamera = nullptr;

    const engine::FieldTable* DeclaredFields() const override;

protected:
    // After the sequences and tweens of the frame, so that a camera they turned is followed at once.
    void LateUpdate() override;
};
