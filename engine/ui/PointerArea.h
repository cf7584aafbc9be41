#pragma once
// The primary pointer as one area of the UI sees it, for an area that reads the pointer every frame
// instead of taking pointer events (a board beneath the game's screens). The topmost raycast target under
// the pointer wins, as it does for the event system's handlers:
// - a press is the area's only when its topmost target, as it went down, lay in the area; a press that
//   anything else took (a screen, a popup, a panel or an advert over the area, or the backdrop beside
//   it) is seen by the area neither going down, held nor released;
// - a lookup sees the area's hits down to the first hit that is not the area's: what lies under
//   another graphic is not the area's to take.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

class PointerArea {
public:
    PointerArea();

    // This frame's pointer for `area` (none: no press is the area's). Call it once every frame, press or
    // not, so that a press is judged in the frame it goes down.
    const PointerFrame& Read(const SceneObject* area);
    // The pointer as the last Read gave it.
    const PointerFrame& Pointer() const { return pointer_; }

    // Replaces `out` with the hits under the point that lie in `area` (the object or below it), topmost
    // first, cut at the first hit that does not. Allocates nothing once `out` has the capacity.
    void Raycast(const SceneObject* area, Vec2 screenPoint, std::vector<RaycastResult>& out);
    // Whether the topmost raycast target under the point lies in `area`.
    bool TopmostIn(const SceneObject* area, Vec2 screenPoint);

private:
    std::vector<OrderedRoot> roots_;
    std::vector<RaycastResult> hits_;
    PointerFrame pointer_;
    bool taken_ = false;  // the press held now went down on the area
};

}  // namespace engine
