#include "engine/ui/CanvasRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void CanvasRenderer::AppendDraw(DrawList& list, float alpha) const {
    if (mesh_ == nullptr || mesh_->IndexCount() == 0) return;
    const RectTransform& t = Transform();
    const Vec3 origin = t.Position();
    const Vec3 scale = t.LossyScale();
    const Quat turn = t.Rotation();
    const Vec3 ex = turn * Vec3{scale.x, 0.f, 0.f};
    const Vec3 ey = turn * Vec3{0.f, scale.y, 0.f};
    DrawCommand& cmd = list.Add();
    cmd.kind = DrawKind::Mesh;
    cmd.source = &Object();
    cmd.mesh = mesh_;
    cmd.sprite = texture_;
    cmd.color = color.WithAlpha(color.a * alpha);
    cmd.transform = {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

}  // namespace engine
