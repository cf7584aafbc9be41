/*
 * Turns the held mesh and texture into a single draw command, placed by the object's world plane
 * and faded by the alpha passed in.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void CanvasRenderer::AppendDraw(DrawList& list, float alpha) const {
    if (mesh_ == nullptr || mesh_->IndexCount() == 0) return;
    const auto [origin, ex, ey] = Transform().WorldPlane();
    DrawCommand& cmd = list.Add();
    cmd.kind = DrawKind::Mesh;
    cmd.source = &Object();
    cmd.mesh = mesh_;
    cmd.sprite = texture_;
    // The two alphas multiply: 0.5 here under 0.5 from above draws at 0.25.
    cmd.color = color.WithAlpha(color.a * alpha);
    cmd.transform = {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

}  // namespace engine
