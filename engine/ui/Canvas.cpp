/*
 * Fits root canvases to their reference size, finds the canvas and camera that govern an object,
 * and reports shown modal canvases to the input state. Enabling, disabling and SetModal all end in
 * Register, where counted_ remembers whether this canvas currently has a layer added.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Canvas::SetReferenceResolution(Vec2 resolution) {
    referenceResolution_ = resolution;
    FitToScreen();
}

Affine2 Canvas::ScreenMap() const {
    if (worldCamera == nullptr || !worldCamera->IsActiveAndEnabled()) return {};
    return worldCamera->ViewOfPlane(planeDistance);
}

const Canvas* RootCanvasOf(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    // Nested canvases on the way up are passed over; the result is null when the topmost object
    // has no canvas.
    return root->GetComponent<Canvas>();
}

const Camera* CanvasCameraOf(const SceneObject& object) {
    const Canvas* canvas = RootCanvasOf(object);
    if (canvas == nullptr || !canvas->Enabled() || canvas->worldCamera == nullptr) return nullptr;
    return canvas->worldCamera->IsActiveAndEnabled() ? canvas->worldCamera : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return Object().Parent() == nullptr;
}

void Canvas::SetModal(bool modal) {
    modal_ = modal;
    // A canvas already on screen takes or gives up its layer at once; a hidden one does so when it
    // is enabled.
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
    // Adds and removals must pair up, so a call that changes nothing stops here. Without a runtime
    // counted_ stays as it was, since no layer was added or removed.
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
    // For 720 by 1280 the centred pivot lands on (360, 640), so the rect spans (0, 0) to (720,
    // 1280).
    t.anchoredPosition = referenceResolution_ * 0.5f;
    t.localScale = Vec3::One();
}

}  // namespace engine
