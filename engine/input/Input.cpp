/*
 * Turns a pressed flag and a position into per-frame pointer and key state. BeginFrame finds
 * presses and releases by comparing with its previous call, so it should run once a frame, before
 * the game reads anything. It fills the raw view first, from the device or a queued gesture, and
 * then derives the game's view, which modal layers can cut off. The static Input functions read or
 * forward to the current runtime's state.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

struct KeyName {
    std::string_view name;
    Key key;
};
// "Escape" and "Back" share one key. KeyNames spells the same list out by hand, so a new entry
// belongs in both.
constexpr KeyName kKeyNames[] = {{"Escape", Key::Back}, {"Back", Key::Back}, {"F1", Key::F1},
                                 {"F11", Key::F11},     {"Left", Key::Left}, {"Right", Key::Right},
                                 {"Up", Key::Up},       {"Down", Key::Down}, {"Return", Key::Return},
                                 {"Space", Key::Space}, {"Tab", Key::Tab}};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (const KeyName& entry : kKeyNames)
        if (entry.name == name) return entry.key;
    return std::nullopt;
}

std::string_view KeyNames() {
    return "Escape, Back, F1, F11, Left, Right, Up, Down, Return, Space, Tab";
}

bool InputState::QueueGesture(const PointerStep* steps, size_t count) {
    // A refusal leaves the gesture already queued untouched.
    if (GesturePending() || count == 0 || count > kMaxSteps) return false;
    std::copy(steps, steps + count, steps_);
    stepCount_ = count;
    stepAt_ = 0;
    return true;
}

void InputState::RemoveModalLayer() {
    // Stopping at zero matters: a count of -1 would make the next layer added count as none.
    if (modalLayers_ > 0) --modalLayers_;
}

void InputState::BeginFrame(bool pressed, Vec2 position) {
    // A queued gesture begins once the device's pointer is up and then plays every one of its steps.
    fromGesture_ = GesturePending() && (stepAt_ > 0 || (!pressed && !wasPressed_));
    if (fromGesture_) {
        pressed = steps_[stepAt_].pressed;
        position = steps_[stepAt_].position;
        // Clearing both counters after the last step lets a new gesture be queued, while
        // fromGesture_ stays true for this frame.
        if (++stepAt_ == stepCount_) stepAt_ = stepCount_ = 0;
    }
    // A cancel with no press in progress is dropped, not kept for a later press.
    const bool cancel = cancelPending_ && wasPressed_;
    cancelPending_ = false;
    // Forces one released frame. If the device is still pressed, the next frame sees wasPressed_
    // false and reports a new press.
    if (cancel) pressed = false;
    raw_.down = pressed && !wasPressed_;
    raw_.up = !pressed && wasPressed_;
    raw_.cancelled = cancel;
    raw_.held = pressed;
    raw_.position = position;
    wasPressed_ = pressed;
    // Keys pressed since the last frame become this frame's; those of the previous frame vanish,
    // read or not.
    keys_ = pendingKeys_;
    pendingKeys_.Clear();

    // The game's view: a press it saw ends when the device's does or when a modal layer comes up.
    const bool gameSawPress = gameHeld_;
    const bool modal = modalLayers_ > 0;
    if (modal) {
        gameHeld_ = false;
    } else if (raw_.down) {
        // Only a fresh press starts the game's hold. A finger that stays down after a layer closes
        // matches neither branch, so the game sees nothing until the next press.
        gameHeld_ = true;
    } else if (!pressed) {
        gameHeld_ = false;
    }
    pointer_.down = gameHeld_ && !gameSawPress;
    pointer_.held = gameHeld_;
    pointer_.up = gameSawPress && !gameHeld_;
    // A layer appearing during a press clears gameHeld_, which gives `up` and `cancelled`
    // together; a plain release gives `up` alone.
    pointer_.cancelled = pointer_.up && (cancel || modal);
    pointer_.position = position;
    if (pointer_.down) pressStart_ = position;
    // Called last, so handlers that read the pointer find this frame's state complete.
    if (pointer_.up && !pointer_.cancelled && fingerUp_.ListenerCount() > 0)
        fingerUp_.Invoke(FingerRelease{pressStart_, position});
}

Connection InputState::OnFingerUp(FingerUpHandler handler) {
    return fingerUp_.Connect(std::move(handler));
}

// Button 0 is the only one known; for others this and its siblings return false without asking the
// runtime.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Runtime::Current().Input().Pointer().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Runtime::Current().Input().Pointer().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Runtime::Current().Input().Pointer().up;
}
bool Input::GetMouseButtonCancelled(int button) {
    return button == 0 && Runtime::Current().Input().Pointer().cancelled;
}
Vec2 Input::MousePosition() {
    return Runtime::Current().Input().Pointer().position;
}
bool Input::GetKeyDown(Key key) {
    return Runtime::Current().Input().KeyDown(key);
}
void Input::UseKey(Key key) {
    Runtime::Current().Input().UseKey(key);
}
// The handler is attached to the runtime current at this call.
Connection Input::OnFingerUp(InputState::FingerUpHandler handler) {
    return Runtime::Current().Input().OnFingerUp(std::move(handler));
}

}  // namespace engine
