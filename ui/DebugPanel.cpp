/*
 * Lets a tester pick a level, play it, add coins or end the level in play. The option lives in
 * level_, is clamped wherever it is set, and reaches the game flow only through OnClickPlayLevel.
 * Passing and failing are guarded twice: Update disables their buttons outside play, and the
 * handlers test the state again. DebugPanelKey toggles the panel, taking DebugPanel::Instance as
 * the sign that one is open.
 */
#include "ui/DebugPanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ScreenTransition.h"

namespace {

void PlayButtonSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
}

bool Playing() {
    return GamePlay::Instance != nullptr && GamePlay::Instance->GameState == GameState::Gaming;
}

}  // namespace

void DebugPanel::Start() {
    // The level being played, or in the hall the one PLAY would start.
    level_ = Playing() ? GamePlay::Instance->CurrentLevel : GGame::Game::User().LevelNum();
    level_ = std::clamp(level_, 1, kHighestLevel);
    ShowLevel();
}

void DebugPanel::Update() {
    const bool playing = Playing();
    if (BtnPass != nullptr) BtnPass->interactable = playing;
    if (BtnFail != nullptr) BtnFail->interactable = playing;
}

void DebugPanel::ShowLevel() {
    if (LevelValue != nullptr) LevelValue->SetText(std::to_string(level_));
}

// From 1 a step of -1 stays at 1, and from 99995 a step of +10 stops at 99999.
void DebugPanel::OnClickStep(int step) {
    PlayButtonSound();
    // Widened first: the sum of two ints near the limit must not wrap.
    level_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(level_) + step, 1, kHighestLevel));
    ShowLevel();
}

void DebugPanel::OnClickPlayLevel() {
    PlayButtonSound();
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("debug panel: no game flow to set the level on");
        return;
    }
    engine::Log::Info("debug panel: level " + std::to_string(level_));
    GamePlay::Instance->SetDebugLevel(level_);
    CloseScreen(Object());
}

void DebugPanel::OnClickAddCoins() {
    PlayButtonSound();
    framework::IntAttrValue& coins = GGame::Game::User().Coins;
    // Summed as long long so that a balance near the int limit is capped there instead of
    // overflowing.
    const long long more = static_cast<long long>(coins.Value()) + kCoinsAdded;
    coins.SetValue(static_cast<int>(std::min<long long>(more, std::numeric_limits<int>::max())));
    engine::Log::Info("debug panel: +" + std::to_string(kCoinsAdded) + " coins");
}

void DebugPanel::OnClickPass() {
    // A true result also proves that the game flow exists, which the unguarded call at the end
    // relies on.
    if (!Playing()) return;
    PlayButtonSound();
    engine::Log::Info("debug panel: level passed");
    CloseScreen(Object());
    GamePlay::Instance->GameSuccess();
}

void DebugPanel::OnClickFail() {
    if (!Playing()) return;
    PlayButtonSound();
    engine::Log::Info("debug panel: level failed");
    CloseScreen(Object());
    GamePlay::Instance->GameFail();
}

void DebugPanel::OnClickClose() {
    PlayButtonSound();
    CloseScreen(Object());
}

void DebugPanelKey::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::F1)) return;
    // The press is used up before the branches, whether it closes the panel, opens it or finds no
    // template.
    engine::Input::UseKey(engine::Key::F1);
    // An open panel is handled first and returns, so one press cannot close the panel and create
    // another.
    if (DebugPanel* open = DebugPanel::Instance) {
        CloseScreen(open->Object());
        return;
    }
    if (!Prefab || Root == nullptr) {
        engine::Log::Warning("debug panel: no template to open it from");
        return;
    }
    engine::Runtime::Current().Scenes().Instantiate(Prefab, Root);
}
