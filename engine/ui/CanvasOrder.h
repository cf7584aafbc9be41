#pragma once
// The order in which root objects draw and catch the pointer, shared by the draw traversal and the
// event system: every loaded scene in load order, then the kept-alive scene; root canvases sorted by
// sorting order (roots without a canvas count as order 0), ties kept in that scene order.
#include <cstddef>
#include <vector>

namespace engine {

class Runtime;
class SceneObject;
class Canvas;
class CanvasGroup;

struct OrderedRoot {
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;  // the root's canvas, if it has one
    int sortingOrder = 0;
    size_t sequence = 0;
};

// Fills `out` with the active roots of scenes that are not unloading, back to front (drawn first first).
// Roots that are marked for destruction or carry a disabled canvas are left out. Reuses `out`'s storage.
void CollectRootsInDrawOrder(Runtime& runtime, std::vector<OrderedRoot>& out);

// The object's enabled canvas group, if any.
CanvasGroup* ActiveGroupOf(const SceneObject& object);

}  // namespace engine
