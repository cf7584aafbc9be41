/*
 * Turns the borrowed mesh and texture into one draw command, placed by the object's world plane
 * and faded by the caller's alpha.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void CanvasRenderer::AppendDraw(DrawList& list, float alpha) const {
    if (mesh_ == nullptr || mesh_->IndexCount() == 0) return;
    const auto [origin, ex, ey] = Transform().WorldPlane();
    DrawCommand& command = list.Add();
    command.kind = DrawKind::Mesh;
    command.source = &Object();
    command.mesh = mesh_;
    command.sprite = texture_;
    command.color = color.WithAlpha(color.a * alpha);
    // The x axis, the y axis, then the origin.
    command.transform = {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

}  // namespace engine
