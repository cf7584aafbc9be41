/*
 * Keeps a list of living cameras from which the main one is picked, and converts points between
 * screen and world without perspective. The two conversions scale about the screen's centre by the
 * same factor, so each undoes the other, and depth is simply the distance in z from the camera.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Every camera alive, in creation order; the scene owns them, this only borrows.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

Camera* Camera::Main() {
    Camera* firstEnabled = nullptr;
    // A usable camera with the main tag wins wherever it stands in the list; otherwise the
    // earliest created usable one is taken, or null.
    for (Camera* camera : Registry()) {
        if (!camera->IsActiveAndEnabled() || camera->Object().IsMarkedForDestruction()) continue;
        if (camera->Object().CompareTag(kMainTag)) return camera;
        if (firstEnabled == nullptr) firstEnabled = camera;
    }
    return firstEnabled;
}

float Camera::WorldToScreenScale() const {
    // With a screen 1280 high, a size of 640 gives 1 and a size of 320 gives 2. The fallback of 1
    // keeps ScreenToWorldPoint from dividing by zero.
    return orthographicSize > 0.f ? screenSize.y * 0.5f / orthographicSize : 1.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenWithDepth) const {
    const Vec3 eye = Transform().Position();
    const Vec2 centre = screenSize * 0.5f;
    const Vec2 world = eye.XY() + centre + (screenWithDepth.XY() - centre) / WorldToScreenScale();
    return {world, eye.z + screenWithDepth.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = Transform().Position();
    const Vec2 centre = screenSize * 0.5f;
    const Vec2 screen = centre + (world.XY() - eye.XY() - centre) * WorldToScreenScale();
    return {screen, world.z - eye.z};
}

}  // namespace engine
