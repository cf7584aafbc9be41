/*
 * Plays the line-board hint: asks the touch controller for a pair, draws a guide line between its
 * two cells and sends a finger along it until Restore is called. The finger's active state doubles
 * as the record that a hint is playing, and Update uses it each frame to decide whether the button
 * is offered. The end points are stored in members because the finger's looping moves read them
 * again on each trip.
 */
#include "levels/UIHint.h"

#include <string>

#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "levels/BaseImage.h"
#include "levels/Contral.h"
#include "levels/ScreenPoint.h"
#include "ui/GameScreen.h"
#include "ui/UIManager.h"

namespace {

constexpr float kInset = 100.f;     // the line and the finger stop this far inside each cell
constexpr float kFingerTrip = 1.f;  // seconds one way

}  // namespace

engine::SceneObject* UIHint::Button() {
    const UIManager* screens = UIManager::Instance;
    return screens != nullptr && screens->GameScreen != nullptr ? screens->GameScreen->Hint : nullptr;
}

void UIHint::Start() {
    if (lineRenderer == nullptr) lineRenderer = Object().GetComponent<engine::LineRenderer>();
    if (lineRenderer != nullptr) lineRenderer->SetWidth(sc, sc);
}

void UIHint::Update() {
    if (!lineLevelsOnly) return;
    const GamePlay* flow = GamePlay::Instance;
    engine::SceneObject* button = Button();
    if (flow == nullptr || button == nullptr) return;
    button->SetActive(flow->LevelSate == LevelSate::Line && !IsShowing());
}

bool UIHint::IsShowing() const {
    return Finger != nullptr && Finger->ActiveSelf();
}

void UIHint::SetLine(engine::Vec3 from, engine::Vec3 to) {
    // Looked up here as well as in Start, so a line can be set before Start has run.
    if (lineRenderer == nullptr) lineRenderer = Object().GetComponent<engine::LineRenderer>();
    if (lineRenderer == nullptr) return;
    lineRenderer->SetPosition(0, from);
    lineRenderer->SetPosition(1, to);
}

void UIHint::ShowHint() {
    // On a line level with lineLevelsOnly set, Update brings the button back if one of the early
    // exits below leaves the finger hidden.
    if (engine::SceneObject* button = Button()) button->SetActive(false);
    GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr || flow->contral == nullptr) {
        engine::Log::Warning("UIHint: no touch controller to choose the pair to hint");
        return;
    }
    bases = flow->contral->GetBaseImage();
    if (flow->contral->HintIdx < 0) return;  // every pair is right
    if (bases[0] == nullptr || bases[1] == nullptr) {
        engine::Log::Warning("UIHint: the line board has no cells for pair " +
                             std::to_string(flow->contral->HintIdx));
        return;
    }
    const engine::Vec3 left = bases[0]->Transform().Position();
    const engine::Vec3 right = bases[1]->Transform().Position();
    // The inset goes inwards from both cells: with centres at x 200 and 900, the finger travels
    // between 300 and 800.
    v3 = left + engine::Vec3{kInset, 0.f, 0.f};
    v4 = right - engine::Vec3{kInset, 0.f, 0.f};
    v1 = ScreenToWorld(left.XY() + engine::Vec2{kInset, 0.f});
    v2 = ScreenToWorld(right.XY() - engine::Vec2{kInset, 0.f});
    SetLine(v1, v2);
    if (Finger == nullptr) {
        engine::Log::Warning("UIHint: no finger to move along the hint");
        return;
    }
    Finger->SetActive(true);
    AniFiner();
}

void UIHint::AniFiner() {
    if (Finger == nullptr) return;
    Finger->Transform().SetPosition(v3);
    // Each move starts the next when it completes, out to v4 and back to v3, so one round takes
    // two seconds and the loop has no end of its own.
    engine::Tween::Move(*Finger, v4, kFingerTrip).OnComplete([this] {
        engine::Tween::Move(*Finger, v3, kFingerTrip).OnComplete([this] { AniFiner(); });
    });
}

void UIHint::Restore() {
    if (engine::SceneObject* button = Button()) button->SetActive(true);
    v1 = v2 = v3 = v4 = engine::Vec3::Zero();
    SetLine(v1, v2);
    if (Finger == nullptr) return;
    // Breaks that chain; hiding the finger alone would not cancel the moves already under way.
    engine::Tween::StopAll(*Finger, false);
    Finger->SetActive(false);
}
