/*
 * Turns presses on the in-level display into calls on the game flow, the UI manager and analytics.
 * Reset is split in two: OnClickReset does the sound, the offer and the counting, and
 * OnClickResetButton runs it and then restarts the level. Reset and back do nothing while a result
 * is being shown. The managers are looked up on each press and may be absent; handlers that cannot
 * work without the game flow log a warning and return.
 */
#include "ui/GameScreen.h"

#include <string>

#include "ads/InterstitialOffer.h"
#include "analytics/GAWrapper.h"
#include "core/GamePlay.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace {

void PlayButtonSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
}

// False when there is no game flow, so callers that go on to use the flow need their own null
// check.
bool InResultState() {
    return GamePlay::Instance != nullptr && GamePlay::Instance->GameState == GameState::Result;
}

}  // namespace

void GameScreen::Awake() {
    // The caption reads level 1 until SetLevel is called with another number.
    SetLevel(1);
}

void GameScreen::SetLevel(int lv) {
    if (LevelText == nullptr) return;
    engine::SetTextKey(*LevelText, "game.level", {std::to_string(lv)});
}

void GameScreen::Hide() {
    Object().SetActive(false);
}

void GameScreen::OnClickReset() {
    // Tested before the sound, so a press during the result is silent as well as without effect.
    if (InResultState()) return;
    PlayButtonSound();
    engine::Log::Info("reset game");
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("GameScreen: no game flow to reset");
        return;
    }
    // Read once up front, so both reports name the level being reset, and OnClickResetButton
    // restarts only after they are made. Level 3 gets no offer, level 4 does.
    const int level = GamePlay::Instance->CurrentLevel;
    if (level > 3) {
        // The game goes on at once; the level is read again when the advert has played, since the
        // player may have moved on meanwhile.
        OfferInterstitial({.level = level, .shownLevel = [level] {
                               return GamePlay::Instance != nullptr ? GamePlay::Instance->CurrentLevel
                                                                    : level;
                           }});
    }
    if (GAWrapper::Instance != nullptr) {
        GAWrapper::Instance->PE_ResetClick(level);
        GAWrapper::Instance->PE_CompleteReplaypageTimes(level);
    }
    GamePlay::Instance->ResetCount += 1;
    if (BtnResset != nullptr) BtnResset->Play("Click", 0, 0.f);
}

void GameScreen::OnClickResetButton() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("GameScreen: no game flow to restart");
        return;
    }
    // Repeats the test inside OnClickReset because that method's early return would not keep the
    // Restart below from running.
    if (InResultState()) return;
    OnClickReset();
    GamePlay::Instance->Restart();
}

void GameScreen::OnClickSkin() {
    if (UIManager::Instance != nullptr) UIManager::Instance->ShowShopScreen();
    // Reported even when there is no UI manager to open the shop; level 0 stands for no game flow.
    if (GAWrapper::Instance != nullptr) {
        GAWrapper::Instance->DE_Shop();
        GAWrapper::Instance->PE_ClickShop(GamePlay::Instance != nullptr ? GamePlay::Instance->CurrentLevel
                                                                        : 0);
    }
}

void GameScreen::OnClickSetting() {
    PlayButtonSound();
    if (UIManager::Instance != nullptr) UIManager::Instance->ShowSettingScreen();
}

void GameScreen::OnClickBack() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("GameScreen: no game flow to return to the hall");
        return;
    }
    // A verdict is being shown: its screen follows and must not open over the hall.
    if (InResultState()) return;
    GamePlay::Instance->EnterHallState();
}

void GameScreen::OnClickSkip() {
    PlayButtonSound();
}

void GameScreen::OnCountDownFinished() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("GameScreen: no game flow to end the level");
        return;
    }
    GamePlay::Instance->GameSuccess();
}
