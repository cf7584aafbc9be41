#pragma once
// Turns the primary pointer into UI events. Every frame (in its update) the current event system
// raycasts every root canvas that has an enabled GraphicRaycaster, topmost canvas first, and sends:
// enter/exit as the topmost handler under the pointer changes; down to the first down handler up the
// hierarchy from the topmost hit; up to that handler on release; click on release when the click handler
// under the pointer is the one pressed; begin drag, drag and end drag to the first drag handler up from
// the press once the pointer moves past `dragThreshold` with the press held.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    float dragThreshold = 10.f;  // screen units the press must move before a drag begins

    // The first enabled event system, or none; only it processes the pointer.
    static EventSystem* Current();

    // Every graphic under the point across all root canvases with a raycaster, topmost first.
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    // The topmost object under the pointer as of this event system's last update, or none.
    SceneObject* CurrentHit() const { return data_.pointerCurrent; }
    // Whether any graphic was under the pointer at the last update.
    bool IsPointerOverGameObject() const { return data_.pointerCurrent != nullptr; }
    // The pointer's state as of the last update.
    const PointerEventData& PointerData() const { return data_; }

    // Called by a handler's destructor: drops every reference to it.
    static void ForgetHandler(const PointerHandlerBase* handler);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateHover(SceneObject* top);
    void Press(SceneObject* top);
    void Move();
    void Release(SceneObject* top, bool cancelled);
    void ClearPress();
    void Forget(const PointerHandlerBase* handler);
    SceneObject* PressObject() const;

    PointerEventData data_;
    std::vector<RaycastResult> hits_;
    std::vector<RaycastResult> canvasHits_;
    std::vector<OrderedRoot> roots_;
    Vec2 lastPosition_{};
    // Handlers of the current press and hover; cleared when their component is destroyed.
    PointerEnterHandler* hovered_ = nullptr;
    PointerHandlerBase* press_ = nullptr;  // the down handler, else the click handler, that took the press
    PointerClickHandler* click_ = nullptr;
    DragHandler* drag_ = nullptr;
    bool pressed_ = false;
    bool upSent_ = false;
};

}  // namespace engine
