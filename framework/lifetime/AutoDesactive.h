#pragma once
// Ends its object's life: after Delay seconds once Init is called, when an animation reports its end, or
// when the component is disabled, each as its switches say.
#include <string>

#include "engine/scene/Component.h"

namespace framework {

class AutoDesactive : public engine::Component {
public:
    float Delay = 1.f;                  // seconds before DestorySelf destroys the object
    bool IgnoreTimeScale = false;       // count Delay in real time rather than game time
    bool DismissByAnimEvent = false;    // destroy when an animation reports its end
    bool DismissWhenInvisible = false;  // destroy when this component is disabled

    // Starts DestorySelf.
    void Init();
    // Waits Delay seconds, then destroys the object.
    engine::Routine DestorySelf();
    // Deactivates the object.
    void Desactive();
    // With DismissByAnimEvent, destroys the object; the id is not looked at.
    void OnAnimationPlayFinished(int animId);
    void OnAnimationPlayFinished2(const std::string& animId);

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace framework
