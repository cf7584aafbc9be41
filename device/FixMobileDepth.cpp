/*
 * Adds the depth flag to the camera's existing texture modes; without a camera nothing happens.
 */
#include "device/FixMobileDepth.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void FixMobileDepth::Awake() {
    if (auto* camera = Object().GetComponent<engine::Camera>())
        camera->depthTextureMode |= engine::Camera::Depth;
}
