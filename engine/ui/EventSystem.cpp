/*
 * Turns the raw pointer into hover, press, click and drag calls on the handlers found under it. Of
 * all registered systems only the first enabled one works. Each Update raycasts, fills the shared
 * data_, then settles hover, press or movement, and release, in that order. The handlers
 * remembered between frames are borrowed: a handler's destructor has every registered system
 * forget it, even in the middle of a callback, so Move and Release test the members again after
 * calling out.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::vector<EventSystem*>& Registry() {
    // Created on first use, so it is there for any system or handler whatever the order of static
    // initialisation.
    static std::vector<EventSystem*> systems;
    return systems;
}

// An object marked for destruction stops receiving events even while its components are still
// enabled.
bool Usable(const Component* component) {
    return component != nullptr && component->IsActiveAndEnabled() &&
           !component->Object().IsMarkedForDestruction();
}

Component* OwnerOf(PointerHandlerBase* handler) {
    // A cross-cast: the handler interface does not derive from Component, so only the full object
    // links the two. The result is null if the handler is no component.
    return dynamic_cast<Component*>(handler);
}

// The first live handler of kind H on `from` or its nearest ancestor that has one.
template <class H>
H* FindHandler(SceneObject* from) {
    // Climbing lets a hit on a button's label reach the button; the nearest object with such a
    // handler wins.
    for (SceneObject* object = from; object != nullptr; object = object->Parent()) {
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            if (!Usable(component)) continue;
            if (auto* handler = component->template As<H>()) return handler;
        }
    }
    return nullptr;
}

// Calls `send` on every live handler of kind H on the object itself.
template <class H, class Send>
void SendToObject(SceneObject* object, Send send) {
    // Null is accepted because PressObject returns it when nothing took the press. Unlike
    // FindHandler, this does not climb to the parents.
    if (object == nullptr) return;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (!Usable(component)) continue;
        if (auto* handler = component->template As<H>()) send(*handler);
    }
}

}  // namespace

PointerHandlerBase::~PointerHandlerBase() {
    EventSystem::ForgetHandler(this);
}

EventSystem::EventSystem() {
    Registry().push_back(this);
}

EventSystem::~EventSystem() {
    std::erase(Registry(), this);
}

EventSystem* EventSystem::Current() {
    // Systems are tried in order of construction.
    for (EventSystem* system : Registry())
        if (system->IsActiveAndEnabled()) return system;
    return nullptr;
}

void EventSystem::ForgetHandler(const PointerHandlerBase* handler) {
    for (EventSystem* system : Registry()) system->Forget(handler);
}

void EventSystem::Forget(const PointerHandlerBase* handler) {
    // The handler is already inside its base destructor here, so it is only compared by address
    // and never called.
    if (hovered_ != nullptr && static_cast<const PointerHandlerBase*>(hovered_) == handler)
        hovered_ = nullptr;
    if (press_ == handler) press_ = nullptr;
    if (click_ != nullptr && static_cast<const PointerHandlerBase*>(click_) == handler) click_ = nullptr;
    if (drag_ != nullptr && static_cast<const PointerHandlerBase*>(drag_) == handler) drag_ = nullptr;
}

void EventSystem::Awake() {
    hits_.reserve(64);
    canvasHits_.reserve(64);
    roots_.reserve(32);
}

void EventSystem::OnDisable() {
    // The press and hover are dropped silently: no up, exit or end of drag is sent.
    ClearPress();
    hovered_ = nullptr;
    data_.pointerCurrent = nullptr;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    RaycastCanvases(Runtime::Current(), screenPoint, roots_, out);
}

SceneObject* EventSystem::PressObject() const {
    Component* owner = press_ != nullptr ? OwnerOf(press_) : nullptr;
    return owner != nullptr ? &owner->Object() : nullptr;
}

void EventSystem::Update() {
    if (Current() != this) return;
    // The raw pointer: a modal layer is UI too, and RaycastAll keeps everything beneath it out.
    const PointerFrame& pointer = Runtime::Current().Input().RawPointer();
    const Vec2 position = pointer.position;
    const bool wentDown = pointer.down;
    RaycastAll(position, hits_);
    SceneObject* top = hits_.empty() ? nullptr : hits_.front().object;
    data_.position = position;
    // A new touch may land far from the last one, and that jump is no movement: from (100, 100) to
    // (300, 500) the delta is zero, not (200, 400).
    data_.delta = wentDown ? Vec2{} : position - lastPosition_;
    data_.pointerCurrent = top;

    UpdateHover(top);
    if (wentDown) {
        Press(top);
    } else if (pointer.held && pressed_) {
        Move();
    }
    // Not an else branch: a tap that goes down and up within one frame is pressed above and
    // released here.
    if (pointer.up && pressed_) Release(top, pointer.cancelled);
    lastPosition_ = position;
}

void EventSystem::UpdateHover(SceneObject* top) {
    PointerEnterHandler* now = FindHandler<PointerEnterHandler>(top);
    // Moving between two children of one handler finds the same handler again, so no exit or enter
    // is sent.
    if (now == hovered_) return;
    if (hovered_ != nullptr) {
        Component* owner = OwnerOf(hovered_);
        hovered_ = nullptr;
        SendToObject<PointerExitHandler>(&owner->Object(),
                                         [this](PointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    hovered_ = now;
    if (now != nullptr) now->OnPointerEnter(data_);
}

void EventSystem::Press(SceneObject* top) {
    ClearPress();
    pressed_ = true;
    data_.pressPosition = data_.position;
    data_.eligibleForClick = true;
    PointerDownHandler* down = FindHandler<PointerDownHandler>(top);
    click_ = FindHandler<PointerClickHandler>(top);
    drag_ = FindHandler<DragHandler>(top);
    // An object that only handles clicks still counts as the pressed one.
    press_ =
        down != nullptr ? static_cast<PointerHandlerBase*>(down) : static_cast<PointerHandlerBase*>(click_);
    data_.pointerPress = PressObject();
    data_.pointerDrag = nullptr;
    // Called last, when the whole press is recorded, so that a handler destroyed by this call can
    // still be forgotten.
    if (down != nullptr) down->OnPointerDown(data_);
}

void EventSystem::Move() {
    data_.pointerPress = PressObject();
    if (drag_ == nullptr) return;
    SceneObject* dragObject = &OwnerOf(drag_)->Object();
    data_.pointerDrag = dragObject;
    bool began = false;
    // Measured from where the press began, not from the last frame: with a threshold of 10, an
    // offset of (6, 8) has length 10 and starts the drag.
    if (!data_.dragging && (data_.position - data_.pressPosition).Length() >= dragThreshold) {
        data_.dragging = true;
        began = true;
        SendToObject<BeginDragHandler>(dragObject, [this](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        // Dragging something other than what took the press releases the press: no click follows.
        if (data_.pointerPress != dragObject) {
            if (!upSent_)
                SendToObject<PointerUpHandler>(data_.pointerPress,
                                               [this](PointerUpHandler& h) { h.OnPointerUp(data_); });
            upSent_ = true;
            data_.eligibleForClick = false;
        }
    }
    // The calls above may have destroyed or disabled the drag handler. The frame that begins the
    // drag always reports it; later frames do so only if the pointer moved.
    if (data_.dragging && drag_ != nullptr && Usable(OwnerOf(drag_)) && (began || data_.delta != Vec2{}))
        drag_->OnDrag(data_);
}

void EventSystem::Release(SceneObject* top, bool cancelled) {
    data_.pointerPress = PressObject();
    // Move has already sent the up if the drag took over from the press.
    if (!upSent_)
        SendToObject<PointerUpHandler>(data_.pointerPress,
                                       [this](PointerUpHandler& h) { h.OnPointerUp(data_); });
    upSent_ = true;
    // A cancelled touch clicks nothing and ends no drag: a drag handler sees its drag lost, as when the
    // event system goes away mid-press.
    if (cancelled) {
        ClearPress();
        return;
    }
    // The click needs the same handler under the pointer as at the press, though not the same
    // object: releasing over another child of the button still clicks.
    if (click_ != nullptr && data_.eligibleForClick && FindHandler<PointerClickHandler>(top) == click_)
        click_->OnPointerClick(data_);
    // A drag on the pressed object itself leaves the click eligible, so both can follow one
    // release, the click first.
    if (data_.dragging && drag_ != nullptr) {
        SendToObject<EndDragHandler>(&OwnerOf(drag_)->Object(),
                                     [this](EndDragHandler& h) { h.OnEndDrag(data_); });
    }
    ClearPress();
}

void EventSystem::ClearPress() {
    press_ = nullptr;
    click_ = nullptr;
    drag_ = nullptr;
    pressed_ = false;
    upSent_ = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

}  // namespace engine
