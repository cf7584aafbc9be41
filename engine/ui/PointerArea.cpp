/*
 * Filters the runtime's primary pointer down to what one UI area may see. Read settles who owns a
 * press in the frame it goes down and remembers it in taken_ until the release. Raycast and
 * TopmostIn share the roots_ and hits_ buffers, so each query overwrites the previous hits.
 */
#include "engine/ui/PointerArea.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

bool Within(const SceneObject* object, const SceneObject& area) {
    return object != nullptr && (object == &area || object->IsChildOf(area));
}

}  // namespace

PointerArea::PointerArea() {
    roots_.reserve(32);
    hits_.reserve(64);
}

const PointerFrame& PointerArea::Read(const SceneObject* area) {
    // The game's view of the pointer: nothing of it reaches the game while a modal layer is up.
    const PointerFrame& pointer = Runtime::Current().Input().Pointer();
    if (pointer.down) {
        taken_ = TopmostIn(area, pointer.position);
    } else if (!pointer.held && !pointer.up) {
        // An idle pointer drops a claim whose release no Read saw.
        taken_ = false;
    }
    pointer_.position = pointer.position;
    pointer_.down = taken_ && pointer.down;
    pointer_.held = taken_ && pointer.held;
    pointer_.up = taken_ && pointer.up;
    pointer_.cancelled = pointer_.up && pointer.cancelled;
    // Cleared after the copy, so the owning area still sees the release frame.
    if (pointer.up) taken_ = false;
    return pointer_;
}

void PointerArea::Raycast(const SceneObject* area, Vec2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    if (area == nullptr) return;
    RaycastCanvases(Runtime::Current(), screenPoint, roots_, hits_);
    for (const RaycastResult& hit : hits_) {
        // With hits area, other, area, only the first is returned.
        if (!Within(hit.object, *area)) break;
        out.push_back(hit);
    }
}

bool PointerArea::TopmostIn(const SceneObject* area, Vec2 screenPoint) {
    if (area == nullptr) return false;
    RaycastCanvases(Runtime::Current(), screenPoint, roots_, hits_);
    return !hits_.empty() && Within(hits_.front().object, *area);
}

}  // namespace engine
