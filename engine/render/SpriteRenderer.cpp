/*
 * Turns a world sprite into one quad command: the object's plane is projected through the main
 * camera, or used as it is when there is none. The depth found on the way drives the fog tint, and
 * the inherited alpha is applied after it. Sorting depth comes from the same camera.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void SpriteRenderer::SetSprite(const Sprite* s) {
    sprite = s;
    if (s != nullptr) size = s->nativeSize;
}

float SpriteRenderer::SortingDepth() const {
    const Camera* camera = Camera::Main();
    const Vec3 p = Transform().Position();
    return camera != nullptr ? camera->WorldToScreenPoint(p).z : p.z;
}

void SpriteRenderer::AppendDraw(DrawList& list, float alpha) const {
    // The map from the picture's own plane (units before scale, origin at the pivot) to the screen.
    const auto [origin, ex, ey] = Transform().WorldPlane();
    Vec3 o = origin, px = origin + ex, py = origin + ey;
    float depth = origin.z;
    if (const Camera* camera = Camera::Main()) {
        o = camera->WorldToScreenPoint(origin);
        px = camera->WorldToScreenPoint(origin + ex);
        py = camera->WorldToScreenPoint(origin + ey);
        depth = o.z;
    }
    DrawCommand& command = list.Add();
    command.kind = DrawKind::Quad;
    command.source = &Object();
    Color c = Runtime::Current().Render().Fogged(color, depth);
    c.a *= alpha;
    command.color = c;
    command.sprite = sprite;
    // Puts the pivot at the plane's origin: size 100 x 100 with pivot (0.5, 0.5) gives {-50, -50,
    // 100, 100}.
    command.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    command.transform = {px.x - o.x, px.y - o.y, py.x - o.x, py.y - o.y, o.x, o.y};
}

}  // namespace engine
