#pragma once
// Pointer events that the event system sends to components implementing these interfaces. A component
// mixes in the interfaces it handles; the event system finds handlers by walking up from the object hit.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position;                          // where the pointer is now, in screen units
    Vec2 pressPosition;                     // where it went down
    Vec2 delta;                             // movement since the previous frame
    SceneObject* pointerPress = nullptr;    // the object that took the press (down or click handler)
    SceneObject* pointerDrag = nullptr;     // the object being dragged
    SceneObject* pointerCurrent = nullptr;  // the topmost object under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
};

// Common base of the handler interfaces. Its destructor tells the event systems to forget the handler,
// so that a handler destroyed mid-press is never called again.
class PointerHandlerBase {
public:
    PointerHandlerBase() = default;
    PointerHandlerBase(const PointerHandlerBase&) = delete;
    PointerHandlerBase& operator=(const PointerHandlerBase&) = delete;

protected:
    virtual ~PointerHandlerBase();
};

class PointerDownHandler : public PointerHandlerBase {
public:
    // The pointer went down over this object (or a child without a handler of its own).
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler : public PointerHandlerBase {
public:
    // The pointer that went down on this object was released, wherever it is now.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler : public PointerHandlerBase {
public:
    // Pressed and released over this same handler.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class PointerEnterHandler : public PointerHandlerBase {
public:
    // The pointer moved over this object.
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class PointerExitHandler : public PointerHandlerBase {
public:
    // The pointer left this object.
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class BeginDragHandler : public PointerHandlerBase {
public:
    // The press that started on this object moved past the drag threshold.
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler : public PointerHandlerBase {
public:
    // The dragged pointer moved.
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler : public PointerHandlerBase {
public:
    // The dragged pointer was released.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
