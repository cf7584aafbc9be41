#include "device/FixMobileDepth.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"

void FixMobileDepth::Awake() {
    if (auto* camera = Object().GetComponent<engine::Camera>())
        camera->depthTextureMode |= engine::Camera::Depth;
}
