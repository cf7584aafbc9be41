#include "engine/input/Input.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace engine {

void InputState::BeginFrame(bool pressed, Vec2 position) {
    pointer_.down = pressed && !wasPressed_;
    pointer_.up = !pressed && wasPressed_;
    pointer_.held = pressed;
    pointer_.position = position;
    if (pointer_.down) pressStart_ = position;
    wasPressed_ = pressed;
    if (pointer_.up && !fingerUp_.empty()) {
        FingerRelease release{pressStart_, position};
        for (size_t i = 0; i < fingerUp_.size(); ++i) fingerUp_[i].second(release);
    }
}

int InputState::AddFingerUpHandler(FingerUpHandler handler) {
    int id = nextId_++;
    fingerUp_.emplace_back(id, std::move(handler));
    return id;
}

void InputState::RemoveFingerUpHandler(int id) {
    std::erase_if(fingerUp_, [id](const auto& e) { return e.first == id; });
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Runtime::Current().Input().Pointer().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Runtime::Current().Input().Pointer().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Runtime::Current().Input().Pointer().up;
}
Vec2 Input::MousePosition() {
    return Runtime::Current().Input().Pointer().position;
}
int Input::OnFingerUp(InputState::FingerUpHandler handler) {
    return Runtime::Current().Input().AddFingerUpHandler(std::move(handler));
}
void Input::RemoveFingerUp(int id) {
    Runtime::Current().Input().RemoveFingerUpHandler(id);
}

}  // namespace engine
