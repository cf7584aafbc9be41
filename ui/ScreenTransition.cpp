/*
 * Fades a screen through a canvas group on its own object and scales an optional panel with it.
 * Awake secures the group that Start and Close rely on, and CloseScreen also serves screens
 * without this component.
 */
#include "ui/ScreenTransition.h"

#include "core/Game.h"
#include "core/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

void ScreenTransition::Awake() {
    group_ = Object().GetComponent<engine::CanvasGroup>();
    if (group_ == nullptr) group_ = &Object().AddComponent<engine::CanvasGroup>();
}

void ScreenTransition::Start() {
    group_->alpha = 0.f;
    engine::Tween::Fade(*group_, 1.f, kSeconds).SetUpdate(true).SetTarget(Object());
    // Calm motion: the fade alone.
    if (Panel != nullptr && !GGame::Game::User().CalmMotion.Value()) {
        // Set before the tween, which grows the panel from 86 % and, with OutBack, slightly past
        // full size before it settles.
        Panel->Transform().localScale = {0.86f, 0.86f, 1.f};
        engine::Tween::Scale(*Panel, 1.f, kSeconds).SetUpdate(true).SetEase(engine::Ease::OutBack);
    }
}

void ScreenTransition::Close() {
    if (closing_) return;
    // Set before the fade starts, so a second press during its 0.18 s cannot queue another fade
    // and another destroy.
    closing_ = true;
    group_->interactable = false;  // still blocks rays, so nothing under it takes the touch
    engine::SceneObject* screen = &Object();
    engine::Tween::Fade(*group_, 0.f, kSeconds).SetUpdate(true).SetTarget(*screen).OnComplete([screen] {
        engine::Destroy(screen);
    });
    if (Panel != nullptr && !GGame::Game::User().CalmMotion.Value())
        engine::Tween::Scale(*Panel, 0.9f, kSeconds).SetUpdate(true);
}

void CloseScreen(engine::SceneObject& screen) {
    if (auto* transition = screen.GetComponent<ScreenTransition>()) {
        transition->Close();
        return;
    }
    engine::Destroy(&screen);
}
