/*
 * Small components that poll shared state and mirror it in widgets, or act once at start. The
 * countdown and the tip remember what they last showed and touch their text only when that
 * changes. Missing widgets or singletons are tolerated.
 */
#include "app/game/Components.h"

#include <algorithm>
#include <cmath>

#include "ads/ThirdPartAsset.h"
#include "core/GamePlay.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app::game {

void CountdownDisplay::Update() {
    const float t = animator != nullptr ? std::clamp(animator->GetNormalizedTime(), 0.f, 1.f) : 0.f;
    if (ring != nullptr) ring->SetFillAmount(1.f - t);
    // Rounds up, so with 5 seconds at half time 2.5 shows as 3. The small subtraction stops a
    // float error such as 3.00001 from showing 4, and the lower bound keeps the number from
    // reaching 0.
    const int left = std::max(1, static_cast<int>(std::ceil(seconds * (1.f - t) - 1e-4f)));
    if (left == shown_ || number == nullptr) return;
    shown_ = left;
    number->SetText(std::to_string(left));
}

void LevelTip::Update() {
    if (text == nullptr || GamePlay::Instance == nullptr) return;
    const int kind = static_cast<int>(GamePlay::Instance->LevelSate);
    // The stored kind starts at -1, so the first level normally counts as a change.
    if (kind == shownKind_) return;
    shownKind_ = kind;
    switch (GamePlay::Instance->LevelSate) {
        case LevelSate::Line:
            text->SetText("Join each picture to its partner");
            break;
        case LevelSate::Drag:
            text->SetText("Drag the picture that belongs with these");
            break;
        case LevelSate::Drag1:
            text->SetText("Sort each picture into its box");
            break;
        case LevelSate::Drag2:
        case LevelSate::Drag3:
            text->SetText("Drag each picture onto its partner");
            break;
    }
}

AdSettingsHolder::AdSettingsHolder() = default;
AdSettingsHolder::~AdSettingsHolder() = default;

void PlaySoundOnStart::Start() {
    if (AudioManager::Instance == nullptr) {
        engine::Log::Warning("no AudioManager to play " + clip);
        return;
    }
    AudioManager::Instance->PlaySound(clip, 1.f);
}

}  // namespace app::game
