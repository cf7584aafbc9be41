#include "engine/render/Camera.h"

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
    for (Camera* camera : Registry()) {
        if (!camera->IsActiveAndEnabled() || camera->Object().IsMarkedForDestruction()) continue;
        if (camera->Object().CompareTag(kMainTag)) return camera;
        if (firstEnabled == nullptr) firstEnabled = camera;
    }
    return firstEnabled;
}

float Camera::WorldToScreenScale() const {
    return orthographicSize > 0.f ? screenSize.y * 0.5f / orthographicSize : 1.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenWithDepth) const {
    const Vec3 eye = Transform().Position();
    const Vec2 centre = screenSize * 0.5f;
    // In the camera's own axes, from the world point at the screen's centre.
    const Vec3 view{(screenWithDepth.XY() - centre) / WorldToScreenScale(), screenWithDepth.z};
    return Vec3{eye.XY() + centre, eye.z} + Transform().Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = Transform().Position();
    const Vec2 centre = screenSize * 0.5f;
    const Quat rotation = Transform().Rotation();
    Vec3 view = world - Vec3{eye.XY() + centre, eye.z};
    if (!rotation.IsIdentity()) view = rotation.Inverse() * view;
    return {centre + view.XY() * WorldToScreenScale(), view.z};
}

Affine2 Camera::ViewOfPlane(float depth) const {
    // The map is affine, so three points fix it.
    const float z = Transform().Position().z + depth;
    const Vec2 o = WorldToScreenPoint({0.f, 0.f, z}).XY();
    const Vec2 x = WorldToScreenPoint({1.f, 0.f, z}).XY() - o;
    const Vec2 y = WorldToScreenPoint({0.f, 1.f, z}).XY() - o;
    return {x.x, x.y, y.x, y.y, o.x, o.y};
}

}  // namespace engine
