#include "engine/render/LineRenderer.h"

#include <cassert>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vec3 position) {
    assert(index >= 0 && index < positionCount && "LineRenderer has two points");
    points_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < positionCount && "LineRenderer has two points");
    return points_[static_cast<size_t>(index)];
}

void LineRenderer::AppendDraw(DrawList& list, float alpha) const {
    Vec3 from = points_[0], to = points_[1];
    if (!useWorldSpace) {
        const Vec3 origin = Transform().Position();
        from = from + origin;
        to = to + origin;
    }
    float widthScale = 1.f;
    // Under a canvas seen through a camera the line lies in the canvas's plane, and the canvas's map
    // takes it to the screen with everything else there.
    const bool inCanvasPlane = CanvasCameraOf(Object()) != nullptr;
    if (const Camera* camera = inCanvasPlane ? nullptr : Camera::Main()) {
        from = camera->WorldToScreenPoint(from);
        to = camera->WorldToScreenPoint(to);
        widthScale = camera->WorldToScreenScale();
    }
    // A collapsed segment (a free line of a pool) shows nothing, not a dot of cap.
    if (from.XY() == to.XY()) return;
    DrawCommand& command = list.Add();
    command.kind = DrawKind::Line;
    command.source = &Object();
    command.from = from.XY();
    command.to = to.XY();
    command.widthFrom = startWidth * widthScale;
    command.widthTo = endWidth * widthScale;
    command.color = startColor.WithAlpha(startColor.a * alpha);
    command.colorTo = endColor.WithAlpha(endColor.a * alpha);
}

}  // namespace engine
