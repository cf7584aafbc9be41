#pragma once
// The screen manager: the permanent screens of the main scene, the two roots under which temporary
// screens are created from templates, and the operations the game flow calls on entering the hall,
// entering play, success and failure.
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

class CoinUI;
class GameScreen;
class GuideScreen;
class MainScreen;
class TouchPad;

class UIManager : public engine::Component {
public:
    static inline UIManager* Instance = nullptr;

    CoinUI* CoinUi = nullptr;              // not read here
    engine::SceneObject* Top = nullptr;    // settings and shop screens
    engine::SceneObject* Popup = nullptr;  // success, fail, paused and skin-reward screens
    engine::SceneObject* ScoreTipRoot = nullptr;
    ::MainScreen* MainScreen = nullptr;
    ::GameScreen* GameScreen = nullptr;
    ::GuideScreen* GuideScreen = nullptr;
    ::TouchPad* TouchPad = nullptr;  // not read here
    engine::SceneObject* LoadingScreen = nullptr;
    engine::Template SuccScreenPrefab;
    engine::Template FailureScreenPrefab;
    engine::Template ReviveScreenPrefab;  // never created
    engine::Template PausedScreenPrefab;
    engine::Template SkinRewardPrefab;
    engine::Template SettingScreenPrefab;
    engine::Template ShopScreenPrefab;
    engine::Template SkinPickerPrefab;
    engine::Template ScoreTipPrefab;
    engine::Template QuitConfirmPrefab;

    // Hides the game screen and clears Popup.
    void ShowHallUI();
    // Shows the game screen and clears Popup.
    void ShowGameUI();
    // Clears Popup.
    void ShowResultUI();
    // Creates the success screen under Popup unless one is live.
    void ShowSuccScreen();
    // Hides the game screen, then creates the fail screen under Popup unless one is live.
    void ShowFailUI();
    // Creates the pause overlay under Popup unless one is live.
    void ShowPausedScreen();
    // Creates a skin-reward popup under Popup, with no single-instance test; null without a template.
    engine::SceneObject* ShowSkinReward();
    // Creates the hall's quit question under Popup unless one is live.
    void ShowQuitConfirm();
    // Creates a settings screen under Top, with no single-instance test.
    void ShowSettingScreen();
    // Creates a shop screen under Top, with no single-instance test.
    void ShowShopScreen();
    // Creates the skin picker ("My ride") under Top.
    void ShowSkinPicker();
    // Sets the game screen's level caption; progress and score are not used.
    void ResetGameScreen(int levelNumber, float progress, int score);
    // Does nothing.
    void ShowReviveUI() {}
    // Does nothing.
    void SetScore(int) {}
    // Does nothing.
    void SetProgresss(float) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetGameScreenActive(bool active);
    void ClearPopup();
    // Creates the template's object under the root; null (logged) when either is missing.
    engine::SceneObject* Create(const engine::Template& tmpl, engine::SceneObject* root, const char* what);
};
