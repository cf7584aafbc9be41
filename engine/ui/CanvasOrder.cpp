/*
 * Gathers the roots that may draw from all scenes into one list, then sorts it back to front. The
 * order of gathering matters, because each entry's position in the unsorted list later decides
 * between equal sorting orders.
 */
#include "engine/ui/CanvasOrder.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

void AppendRoots(const Scene& scene, std::vector<OrderedRoot>& out) {
    if (scene.IsUnloading()) return;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        SceneObject* root = scene.Root(i);
        if (!root->ActiveInHierarchy() || root->IsMarkedForDestruction()) continue;
        Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->Enabled()) continue;
        // The size before the push serves as the sequence and runs on across scenes, so it is
        // unique. Roots with orders 0, 5, 0 get sequences 0, 1, 2 and are drawn first, third,
        // second.
        out.push_back({root, canvas, canvas != nullptr ? canvas->sortingOrder : 0, out.size()});
    }
}

}  // namespace

void CollectRootsInDrawOrder(Runtime& runtime, std::vector<OrderedRoot>& out) {
    out.clear();
    SceneManager& scenes = runtime.Scenes();
    for (size_t i = 0; i < scenes.LoadedCount(); ++i) AppendRoots(*scenes.LoadedAt(i), out);
    AppendRoots(scenes.PersistentScene(), out);
    // std::sort with the sequence as tie-break keeps scene order without stable_sort's scratch buffer.
    std::sort(out.begin(), out.end(), [](const OrderedRoot& a, const OrderedRoot& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });
}

CanvasGroup* ActiveGroupOf(const SceneObject& object) {
    // When an object carries several groups, the first enabled one is used and the rest are
    // ignored.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* group = object.ComponentAt(i)->As<CanvasGroup>(); group != nullptr && group->Enabled())
            return group;
    }
    return nullptr;
}

}  // namespace engine
