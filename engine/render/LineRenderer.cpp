/*
 * Turns a two-point segment into line commands in screen units. AppendDraw shifts the points by
 * the object's position if they are relative, takes them through the main camera unless a canvas's
 * map will do that later, and then emits the segment whole or cut into dashes.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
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
        // Only the position is added: the object's rotation and scale leave the points as they
        // are.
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
    const Vec2 a = from.XY(), b = to.XY();
    // Takes fractions of the whole segment, so widths and colours blend along the full line
    // instead of starting over in each dash.
    auto piece = [&](float t0, float t1) {
        DrawCommand& command = list.Add();
        command.kind = DrawKind::Line;
        command.source = &Object();
        command.from = a + (b - a) * t0;
        command.to = a + (b - a) * t1;
        command.widthFrom = Lerp(startWidth, endWidth, t0) * widthScale;
        command.widthTo = Lerp(startWidth, endWidth, t1) * widthScale;
        const Color c0 = Lerp(startColor, endColor, t0), c1 = Lerp(startColor, endColor, t1);
        command.color = c0.WithAlpha(c0.a * alpha);
        command.colorTo = c1.WithAlpha(c1.a * alpha);
    };
    if (!Dashed()) {
        piece(0.f, 1.f);
        return;
    }
    const float length = (b - a).Length();
    float period = (dashLength + std::max(0.f, gapLength)) * widthScale;
    // Stretches the period when the dashes would outnumber the limit: a length of 6400 with a
    // period of 100 would need 64, so the period becomes 200 and 32 dashes span the line.
    period = std::max(period, length / static_cast<float>(kMaxDashes));
    // A ratio of unscaled lengths, so it holds for a stretched period too: dash 6 and gap 2 give
    // 0.75, or 150 drawn out of 200.
    const float dashShare = dashLength / (dashLength + std::max(0.f, gapLength));
    for (int i = 0; i < kMaxDashes; ++i) {
        const float start = static_cast<float>(i) * period;
        if (start >= length) break;
        piece(start / length, std::min(start + period * dashShare, length) / length);
    }
}

}  // namespace engine
