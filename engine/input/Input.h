#pragma once
// Primary pointer input (first touch or the mouse's main button) for the current frame, in screen units
// (canvas units, origin bottom-left), the finger-release gesture and the few keys the game answers to.
//
// While a modal layer is up (a full-screen advert, which on a phone is a screen of its own) the game sees
// no pointer and no key: a press held when the layer appears ends as a cancelled touch does, and a press
// that began under the layer is never seen. The layer itself reads the raw state.
//
// A touch the device cancels (a system gesture, an incoming call) ends with `up` set and `cancelled` set:
// whatever the press was doing is called off, and nothing treats it as a release.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace engine {

// What a backend reports for one frame.
struct PointerFrame {
    bool down = false;       // went down this frame
    bool held = false;       // is down this frame
    bool up = false;         // went up this frame
    bool cancelled = false;  // with `up`: the press was called off, not released
    Vec2 position{};
};

// Keys the game answers to. `Back` is the back action: Esc on a keyboard and the phone's back key arrive
// as this one key. The arrows, Return, Space and Tab move and use the focus (engine/ui/Focus.h).
enum class Key : uint8_t { Back, F1, F11, Left, Right, Up, Down, Return, Space, Tab };
inline constexpr int kKeyCount = 10;

// The names scripts use: "Escape" (or "Back"), "F1", "F11", "Left", "Right", "Up", "Down", "Return",
// "Space", "Tab".
std::optional<Key> KeyFromName(std::string_view name);
// Every accepted name, for messages: "Escape, Back, F1, F11, Left, ...".
std::string_view KeyNames();

// Keys pressed in one frame.
class KeySet {
public:
    void Add(Key key) { bits_ |= Bit(key); }
    void Remove(Key key) { bits_ &= static_cast<uint32_t>(~Bit(key)); }
    bool Has(Key key) const { return (bits_ & Bit(key)) != 0; }
    bool Empty() const { return bits_ == 0; }
    void Clear() { bits_ = 0; }

private:
    static uint32_t Bit(Key key) { return 1u << static_cast<uint32_t>(key); }
    uint32_t bits_ = 0;
};

// One frame of a pointer gesture the game plays for a key (see InputState::QueueGesture).
struct PointerStep {
    bool pressed = false;
    Vec2 position{};
};

struct FingerRelease {
    Vec2 startScreenPosition;
    Vec2 screenPosition;
};

class InputState {
public:
    // Feed the raw state of the primary pointer for the frame about to run.
    void BeginFrame(bool pressed, Vec2 position);
    // The device cancelled the press in progress: the next frame ends it as a cancelled release, even when
    // a new press has begun since (that one is seen a frame later).
    void CancelPress() { cancelPending_ = true; }
    // A press the focus makes for a key: these steps replace the device's pointer, one a frame, from the
    // next frame on, so that a key reaches a screen, a button or a board exactly as a touch does. The
    // gesture waits while the device's pointer is pressed and, once begun, runs to its end. False (and
    // nothing queued) while another gesture is queued or the steps do not fit.
    bool QueueGesture(const PointerStep* steps, size_t count);
    // Whether a queued gesture has frames left to play.
    bool GesturePending() const { return stepAt_ < stepCount_; }
    // Whether this frame's pointer is a queued gesture's rather than the device's.
    bool PointerFromGesture() const { return fromGesture_; }
    // The pointer as the game sees it (nothing while a modal layer is up).
    const PointerFrame& Pointer() const { return pointer_; }
    // The pointer as the device reports it; only a modal layer reads this.
    const PointerFrame& RawPointer() const { return raw_; }

    // A key pressed between frames: down for exactly the next frame.
    void PressKey(Key key) { pendingKeys_.Add(key); }
    // Whether the key went down this frame, as the game sees it (false while a modal layer is up, and once
    // it has been used).
    bool KeyDown(Key key) const { return modalLayers_ == 0 && keys_.Has(key); }
    // As the device reports it; only a modal layer reads this.
    bool RawKeyDown(Key key) const { return keys_.Has(key); }
    // Marks this frame's press of the key as answered: later reads this frame see none.
    void UseKey(Key key) { keys_.Remove(key); }

    // Modal layers counted while they are shown (see the top of this file).
    void AddModalLayer() { ++modalLayers_; }
    void RemoveModalLayer();
    bool ModalLayerShown() const { return modalLayers_ > 0; }

    using FingerUpHandler = Signal<const FingerRelease&>::Listener;
    // Calls the handler at every release of the primary finger, for as long as the connection lives.
    Connection OnFingerUp(FingerUpHandler handler);

private:
    PointerFrame pointer_;
    PointerFrame raw_;
    bool gameHeld_ = false;  // the game saw the press that is held now
    KeySet keys_;
    KeySet pendingKeys_;
    int modalLayers_ = 0;
    bool wasPressed_ = false;
    bool cancelPending_ = false;
    Vec2 pressStart_{};
    static constexpr size_t kMaxSteps = 6;
    PointerStep steps_[kMaxSteps]{};
    size_t stepCount_ = 0;
    size_t stepAt_ = 0;
    bool fromGesture_ = false;
    Signal<const FingerRelease&> fingerUp_;
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    // Whether this frame's release of the button was a cancel: the press is called off, not completed.
    static bool GetMouseButtonCancelled(int button = 0);
    static Vec2 MousePosition();
    // Whether the key went down this frame (see InputState::KeyDown).
    static bool GetKeyDown(Key key);
    // Marks this frame's press of the key as answered.
    static void UseKey(Key key);
    // Subscribes to the release of the primary finger for as long as the connection lives.
    static Connection OnFingerUp(InputState::FingerUpHandler handler);
};

}  // namespace engine
