#pragma once
// Mirrors its object left to right within its parent while the player plays left-handed, so that the
// buttons a thumb reaches most sit on the other side. The layout it was built with is the right-handed one;
// the object is anchored at one point across (a button or a plate, not a stretched strip).
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "framework/AttrValue.h"

class HandMirror : public engine::Component {
public:
    // Given at construction, so that an object built outside a scene's build (woken at once) has it.
    explicit HandMirror(framework::BoolAttrValue* setting = nullptr) : Setting(setting) {}

    framework::BoolAttrValue* Setting = nullptr;  // borrowed from the profile

    // Adds a mirror bound to the profile's left-handed setting to the object.
    static HandMirror& Add(engine::SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool mirrored);

    bool built_ = false;  // the built layout below is known
    float anchorX_ = 0.f, pivotX_ = 0.f, x_ = 0.f;
    engine::Connection changed_;
};
