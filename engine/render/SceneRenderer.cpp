#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/CanvasRenderNotice.h"

namespace engine {
namespace {

struct WorldEntry {
    const Drawable* drawable = nullptr;
    float alpha = 1.f;
    int layer = 0, order = 0;
    float depth = 0.f;
    size_t sequence = 0;
};

// Calls `each(drawable, alpha)` for every drawable of the subtree, parents first.
template <typename Each>
void Walk(const SceneObject& object, float alpha, Each& each) {
    if (!object.ActiveInHierarchy() || object.IsMarkedForDestruction()) return;
    if (const CanvasGroup* group = ActiveGroupOf(object)) alpha *= group->alpha;
    // A faded-out subtree (a hidden screen) costs nothing to skip and draws nothing anyway.
    if (alpha <= 0.f) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* component = object.ComponentAt(i);
        if (!component->Enabled()) continue;
        if (const auto* drawable = component->As<const Drawable>()) each(*drawable, alpha);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), alpha, each);
}

// A root outside any canvas: its drawables by layer, order (and depth, when asked), then hierarchy.
void AppendWorldRoot(const SceneObject& root, DrawList& list, std::vector<WorldEntry>& scratch) {
    scratch.clear();
    const Camera* camera = Camera::Main();
    const bool byDepth = camera != nullptr && (camera->depthTextureMode & Camera::Depth) != 0;
    auto collect = [&](const Drawable& drawable, float alpha) {
        scratch.push_back({&drawable, alpha, drawable.SortingLayer(), drawable.SortingOrder(),
                           byDepth ? drawable.SortingDepth() : 0.f, scratch.size()});
    };
    Walk(root, 1.f, collect);
    // Sorted in place (a stable sort would take a buffer every frame); the sequence breaks ties.
    std::sort(scratch.begin(), scratch.end(), [](const WorldEntry& a, const WorldEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    for (const WorldEntry& entry : scratch) entry.drawable->AppendDraw(list, entry.alpha);
}

}  // namespace

void SceneRenderer::BuildDrawList(Runtime& runtime, DrawList& list) {
    // Only the main thread draws; the storage is kept between frames.
    static std::vector<OrderedRoot> roots;
    static std::vector<WorldEntry> world;
    if (world.capacity() == 0) world.reserve(256);
    const LayoutReadPass pass;  // drawing moves nothing
    list.Clear();
    // Graphics that build their geometry late do it now, before anything is walked.
    CanvasRenderNotice::Send();
    CollectRootsInDrawOrder(runtime, roots);
    for (const OrderedRoot& entry : roots) {
        if (entry.canvas == nullptr) {
            AppendWorldRoot(*entry.root, list, world);
            continue;
        }
        const size_t first = list.Size();
        auto append = [&list](const Drawable& drawable, float alpha) { drawable.AppendDraw(list, alpha); };
        Walk(*entry.root, 1.f, append);
        const Affine2 map = entry.canvas->ScreenMap();
        if (map.IsIdentity()) continue;
        for (size_t i = first; i < list.Size(); ++i)
            list.At(i).transform = Affine2::Then(list.At(i).transform, map);
    }
}

}  // namespace engine
