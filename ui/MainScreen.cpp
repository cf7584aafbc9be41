/*
 * Passes the hall's actions on: settings and quitting to the screen manager, an open level to the
 * game flow.
 */
#include "ui/MainScreen.h"

#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "engine/core/Log.h"
#include "ui/UIManager.h"

void MainScreen::ClickSetting() {
    if (UIManager::Instance != nullptr) UIManager::Instance->ShowSettingScreen();
}

void MainScreen::OnClickLevel(int lv) {
    // At player level 7, level 7 starts and level 8 is ignored silently.
    if (GGame::Game::User().LevelNum() < lv) return;
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("MainScreen: no game flow to start the level");
        return;
    }
    // Set first, because the reset and entry calls below are given no level number.
    GamePlay::Instance->CurrentLevel = lv;
    GamePlay::Instance->ResetGame(false);
    GamePlay::Instance->EnterGameState();
    GamePlay::Instance->RestartLineBoards();
}

void MainScreen::OnClickBack() {
    if (UIManager::Instance == nullptr) {
        engine::Log::Warning("MainScreen: no screen manager to ask before quitting");
        return;
    }
    UIManager::Instance->ShowQuitConfirm();
}
