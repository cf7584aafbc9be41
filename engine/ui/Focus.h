#pragma once
// Keyboard and switch focus: one focused object at a time, shown by a ring. The arrows move it among the
// focusable objects (a board's pictures) by their rectangles, Tab moves it through the buttons in reading
// order, and Return or Space uses it. In one-switch mode the focus steps by itself and Space chooses.
//
// Using the focus presses where a finger would: it queues a tap (or, for a picked picture carried to a
// slot, a drag) on the input state, so a key takes the one path a touch takes. The raycast decides who
// gets it, a screen over a board keeps it, and a board judges it with the code a drag or a tap uses.
// Only what a press could reach takes the focus: an active object whose centre has it (or one of its
// children) topmost under it.
//
// Everything that mirrors the focus (the dump, a page's screen-reader layer) reads FocusSystem::Current().
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerArea.h"

namespace engine {

class Image;
class SceneObject;

enum class FocusRole : uint8_t {
    Press,  // Return taps it
    Pick,   // Return picks it; Return on a Drop then carries it there
    Drop,   // where a picked object is carried
};

// Marks an object the arrows can focus, and what Return does to it.
class Focusable : public Component {
public:
    FocusRole role = FocusRole::Press;
};

class FocusSystem : public Component {
public:
    FocusSystem();
    ~FocusSystem() override;

    // Seconds between the steps of one-switch mode.
    static constexpr float kSwitchStepSeconds = 1.2f;

    bool ringAlwaysShown = false;   // the ring stays shown after a touch too
    bool oneSwitch = false;         // the focus steps by itself; Space chooses
    Signal<SceneObject&> onPicked;  // a Pick object was picked by a key (it is not pressed until carried)

    // The first enabled focus system, or none.
    static FocusSystem* Current();
    // Builds the focus system with its ring on a canvas of its own, above every other.
    static FocusSystem& Build();

    // The focused object, or none.
    SceneObject* Focused() const;
    // The object picked and waiting for a Drop, or none.
    SceneObject* Picked() const;
    // Whether the ring shows now.
    bool RingShown() const;
    // Moves the focus to the component's object (none clears it).
    void SetFocus(Component* target);
    // Uses the focused object as Return does; false when nothing is focused or a press is under way.
    bool Choose();
    // Shows the ring on the focus as a focus key does, until the player's next touch (a focus moved from
    // outside the game, such as the page's screen-reader layer).
    void ShowRing() { keyed_ = true; }

    // Every button (or every focusable object) a press could reach now, in scene order, into `out`
    // (cleared first; it does not allocate while `out` has room).
    void CollectReachable(bool buttons, std::vector<Component*>& out);
    // Sorts objects into reading order by their centres on screen: the top row first, left to right.
    void SortReadingOrder(std::vector<Component*>& objects) const;
    // The object's rectangle on screen (canvas units, y up).
    Rect ScreenRect(const Component& target) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Collect(bool buttons);
    bool Reachable(const Component& target);
    Vec2 ScreenCenter(const Component& target) const;
    void Move(Vec2 direction);
    void Step(int by);
    void PlaceRing();

    ComponentRef<Component> focus_;
    ComponentRef<Component> picked_;
    std::vector<Component*> candidates_;
    PointerArea area_;
    std::vector<OrderedRoot> roots_;
    std::vector<RaycastResult> hits_;
    SceneObject* ring_ = nullptr;  // our own child
    bool keyed_ = false;           // a key moved or used the focus since the last touch
    float switchClock_ = 0.f;
};

}  // namespace engine
