/*
 * Switches the game screen on and off and creates the temporary screens from templates under two
 * roots, Popup and Top. The Show methods work through three helpers, SetGameScreenActive,
 * ClearPopup and Create, which log a warning and return when the pointer or template they need is
 * missing. Entering the hall, play or the result empties Popup; that clearing does not touch
 * screens under Top.
 */
#include "ui/UIManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SingleInstance.h"
#include "framework/TransformExtension.h"
#include "ui/FailScreen.h"
#include "ui/GameScreen.h"
#include "ui/PausedScreen.h"
#include "ui/QuitConfirm.h"
#include "ui/SuccScreen.h"

void UIManager::Awake() {
    engine::ClaimSingleInstance(Instance, *this);
}

void UIManager::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}

void UIManager::ShowHallUI() {
    SetGameScreenActive(false);
    ClearPopup();
}

void UIManager::ShowGameUI() {
    SetGameScreenActive(true);
    ClearPopup();
}

void UIManager::ShowResultUI() {
    // Unlike the hall and play, the result leaves the game screen's visibility as it was.
    ClearPopup();
}

void UIManager::ShowSuccScreen() {
    // While an instance is registered a repeated call creates nothing, so success screens do not
    // stack up.
    if (SuccScreen::Instance != nullptr) return;
    Create(SuccScreenPrefab, Popup, "success screen");
}

void UIManager::ShowFailUI() {
    // Comes before the instance test, so the game screen is hidden even when a fail screen is
    // already up.
    SetGameScreenActive(false);
    if (FailScreen::Instance != nullptr) return;
    Create(FailureScreenPrefab, Popup, "fail screen");
}

void UIManager::ShowPausedScreen() {
    if (PausedScreen::Instance != nullptr) return;
    Create(PausedScreenPrefab, Popup, "paused screen");
}

void UIManager::ShowQuitConfirm() {
    if (QuitConfirm::Instance != nullptr) return;
    Create(QuitConfirmPrefab, Popup, "quit question");
}

// The result is also null when Popup is missing, so callers must test it before use.
engine::SceneObject* UIManager::ShowSkinReward() {
    return Create(SkinRewardPrefab, Popup, "skin reward");
}

void UIManager::ShowSettingScreen() {
    Create(SettingScreenPrefab, Top, "settings screen");
}

void UIManager::ShowShopScreen() {
    Create(ShopScreenPrefab, Top, "shop screen");
}

void UIManager::ShowSkinPicker() {
    Create(SkinPickerPrefab, Top, "skin picker");
}

void UIManager::ResetGameScreen(int levelNumber, float, int) {
    if (GameScreen == nullptr) {
        engine::Log::Warning("UIManager: no game screen to set the level on");
        return;
    }
    GameScreen->SetLevel(levelNumber);
}

void UIManager::SetGameScreenActive(bool active) {
    if (GameScreen == nullptr) {
        engine::Log::Warning("UIManager: no game screen to switch");
        return;
    }
    GameScreen->Object().SetActive(active);
}

void UIManager::ClearPopup() {
    if (Popup == nullptr) {
        engine::Log::Warning("UIManager: no Popup root to clear");
        return;
    }
    // Only the children go; the root itself stays to hold the next popup.
    framework::TransformExtension::DestroyChildren(*Popup);
}

engine::SceneObject* UIManager::Create(const engine::Template& tmpl, engine::SceneObject* root,
                                       const char* what) {
    if (!tmpl) {
        engine::Log::Warning(std::string("UIManager: no template for the ") + what);
        return nullptr;
    }
    if (root == nullptr) {
        engine::Log::Warning(std::string("UIManager: no root for the ") + what);
        return nullptr;
    }
    // Instantiate returns a reference, so a null from Create means one of the two logged cases
    // above.
    return &engine::Runtime::Current().Scenes().Instantiate(tmpl, root);
}
