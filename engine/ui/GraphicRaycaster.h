#pragma once
// Finds the graphics of a canvas under a screen point, topmost (drawn last) first.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class Graphic;
class Runtime;
struct OrderedRoot;

struct RaycastResult {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
};

class GraphicRaycaster : public Component {
public:
    // Replaces `out` with every graphic of this object's subtree whose world rect holds the point, topmost
    // first. Skipped: graphics that catch no rays, inactive or disabled ones, objects marked for
    // destruction, and subtrees under an enabled canvas group that blocks no raycasts. Allocates nothing
    // once `out` has the capacity.
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    // Same, appending to `out` without clearing it; the event system merges canvases with it.
    void AppendRaycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
};

// Replaces `out` with every graphic under the point across the root canvases that carry an enabled
// raycaster, topmost canvas first and each canvas's hits topmost first; nothing beneath a modal canvas.
// `roots` is scratch storage; neither vector allocates once it has the capacity.
void RaycastCanvases(Runtime& runtime, Vec2 screenPoint, std::vector<OrderedRoot>& roots,
                     std::vector<RaycastResult>& out);

}  // namespace engine
