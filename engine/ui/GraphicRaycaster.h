#pragma once
// Finds the graphics of a canvas under a screen point, topmost (drawn last) first.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class Graphic;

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

}  // namespace engine
