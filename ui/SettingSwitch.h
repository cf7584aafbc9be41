#pragma once
// One on/off row of the settings screen bound to a stored setting: a press flips the setting and its
// switch animator shows "On" or "Off". The sound row keeps its own logic (it follows the listener volume);
// every other switch is one of these.
#include <functional>

#include "engine/scene/Component.h"
#include "framework/AttrValue.h"

namespace engine {
class Animator;
}  // namespace engine

class SettingSwitch : public engine::Component {
public:
    framework::BoolAttrValue* Setting = nullptr;  // borrowed from the profile
    engine::Animator* Anim = nullptr;
    std::function<void(bool)> onChanged;  // after a flip, with the new value

    // Button sound, flip, animated switch.
    void OnClickSwitch();

protected:
    void OnEnable() override;
};
