#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool BlocksNoRaycasts(const SceneObject& object) {
    const CanvasGroup* group = ActiveGroupOf(object);
    return group != nullptr && !group->blocksRaycasts;
}

// Appends hits in draw order (back to front); the caller reverses its share.
void Collect(const SceneObject& object, Vec2 point, std::vector<RaycastResult>& out) {
    if (!object.ActiveInHierarchy() || object.IsMarkedForDestruction() || BlocksNoRaycasts(object)) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = object.ComponentAt(i)->As<Graphic>();
        if (graphic == nullptr || !graphic->raycastTarget || !graphic->Enabled()) continue;
        if (graphic->HitTest(point)) out.push_back({const_cast<SceneObject*>(&object), graphic});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), point, out);
}

}  // namespace

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    out.clear();
    AppendRaycast(screenPoint, out);
}

void GraphicRaycaster::AppendRaycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    const LayoutReadPass pass;  // hit tests move nothing
    const SceneObject& root = Object();
    // A nested canvas still obeys the groups above it.
    for (const SceneObject* p = root.Parent(); p != nullptr; p = p->Parent())
        if (BlocksNoRaycasts(*p)) return;
    const size_t first = out.size();
    // A canvas seen through a turned camera is hit where it shows.
    Vec2 point = screenPoint;
    if (const Canvas* canvas = root.GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        const Affine2 map = canvas->ScreenMap();
        if (!map.IsIdentity()) point = map.Inverse().Apply(screenPoint);
    }
    Collect(root, point, out);
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void RaycastCanvases(Runtime& runtime, Vec2 screenPoint, std::vector<OrderedRoot>& roots,
                     std::vector<RaycastResult>& out) {
    out.clear();
    CollectRootsInDrawOrder(runtime, roots);
    for (size_t i = roots.size(); i-- > 0;) {
        if (roots[i].canvas == nullptr) continue;
        const auto* raycaster = roots[i].root->GetComponent<GraphicRaycaster>();
        if (raycaster != nullptr && raycaster->IsActiveAndEnabled())
            raycaster->AppendRaycast(screenPoint, out);
        if (roots[i].canvas->IsModal()) break;  // nothing beneath a modal layer catches the pointer
    }
}

}  // namespace engine
