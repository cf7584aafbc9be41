/*
 * Converts screen positions to world points, looking the main camera up on each call.
 */
#include "levels/ScreenPoint.h"

#include "engine/render/Camera.h"

engine::Vec3 ScreenToWorld(engine::Vec2 screen) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return {screen, 1.f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 1.f});
}
