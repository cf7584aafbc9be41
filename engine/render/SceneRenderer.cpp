#include "engine/render/SceneRenderer.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"

namespace engine {
namespace {

void Visit(const SceneObject& object, float alpha, DrawList& list) {
    if (!object.ActiveInHierarchy() || object.IsMarkedForDestruction()) return;
    if (const CanvasGroup* group = ActiveGroupOf(object)) alpha *= group->alpha;
    // A faded-out subtree (a hidden screen) costs nothing to skip and draws nothing anyway.
    if (alpha <= 0.f) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* component = object.ComponentAt(i);
        if (!component->Enabled()) continue;
        if (const auto* drawable = component->As<const Drawable>()) drawable->AppendDraw(list, alpha);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), alpha, list);
}

}  // namespace

void SceneRenderer::BuildDrawList(Runtime& runtime, DrawList& list) {
    // Only the main thread draws; the storage is kept between frames.
    static std::vector<OrderedRoot> roots;
    const LayoutReadPass pass;  // drawing moves nothing
    list.Clear();
    CollectRootsInDrawOrder(runtime, roots);
    for (const OrderedRoot& entry : roots) Visit(*entry.root, 1.f, list);
}

}  // namespace engine
