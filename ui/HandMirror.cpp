#include "ui/HandMirror.h"

#include "core/Game.h"
#include "core/User.h"
#include "engine/scene/SceneObject.h"

HandMirror& HandMirror::Add(engine::SceneObject& object) {
    return object.AddComponent<HandMirror>(&GGame::Game::User().LeftHanded);
}

void HandMirror::OnEnable() {
    if (Setting == nullptr) return;
    // Taken when first shown rather than when added, so that a builder may place the object after it.
    if (!built_) {
        const engine::RectTransform& rect = Transform();
        anchorX_ = rect.anchorMin.x;
        pivotX_ = rect.pivot.x;
        x_ = rect.anchoredPosition.x;
        built_ = true;
    }
    Apply(Setting->Value());
    // The settings screen opens over the screens that carry mirrors: a change shows at once.
    changed_ = Setting->Connect([this](bool on) { Apply(on); });
}

void HandMirror::OnDisable() {
    changed_.Reset();
}

void HandMirror::Apply(bool mirrored) {
    engine::RectTransform& rect = Transform();
    rect.anchorMin.x = rect.anchorMax.x = mirrored ? 1.f - anchorX_ : anchorX_;
    rect.pivot.x = mirrored ? 1.f - pivotX_ : pivotX_;
    rect.anchoredPosition.x = mirrored ? -x_ : x_;
}
