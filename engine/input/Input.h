#pragma once
// Primary pointer input (first touch or the mouse's main button) for the current frame, in screen units
// (canvas units, origin bottom-left), and the finger-release gesture.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a backend reports for one frame.
struct PointerFrame {
    bool down = false;  // went down this frame
    bool held = false;  // is down this frame
    bool up = false;    // went up this frame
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
    const PointerFrame& Pointer() const { return pointer_; }

    using FingerUpHandler = std::function<void(const FingerRelease&)>;
    int AddFingerUpHandler(FingerUpHandler handler);
    void RemoveFingerUpHandler(int id);

private:
    PointerFrame pointer_;
    bool wasPressed_ = false;
    Vec2 pressStart_{};
    std::vector<std::pair<int, FingerUpHandler>> fingerUp_;
    int nextId_ = 1;
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 MousePosition();
    // Subscribes to the release of the primary finger; returns an id for RemoveFingerUp.
    static int OnFingerUp(InputState::FingerUpHandler handler);
    static void RemoveFingerUp(int id);
};

}  // namespace engine
