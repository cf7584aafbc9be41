#include "engine/ui/Canvas.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Canvas::SetReferenceResolution(Vec2 resolution) {
    referenceResolution_ = resolution;
    FitToScreen();
}

bool Canvas::IsRootCanvas() const {
    return Object().Parent() == nullptr;
}

void Canvas::SetModal(bool modal) {
    modal_ = modal;
    Register(IsActiveAndEnabled());
}

void Canvas::OnEnable() {
    Register(true);
}

void Canvas::OnDisable() {
    Register(false);
}

void Canvas::Register(bool shown) {
    const bool count = shown && modal_;
    if (count == counted_ || !Runtime::HasCurrent()) return;
    counted_ = count;
    InputState& input = Runtime::Current().Input();
    if (count) {
        input.AddModalLayer();
    } else {
        input.RemoveModalLayer();
    }
}

void Canvas::FitToScreen() {
    if (!IsRootCanvas()) return;
    RectTransform& t = Transform();
    // A root has no parent rect, so the anchors do not matter; the pivot sits at the screen's centre.
    t.anchorMin = t.anchorMax = {0.f, 0.f};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = referenceResolution_;
    t.anchoredPosition = referenceResolution_ * 0.5f;
    t.localScale = Vec3::One();
}

}  // namespace engine
