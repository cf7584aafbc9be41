#pragma once
// The in-level heads-up display: level caption, reset, shop, settings, back and skip buttons, the
// tutorial fingers and the hint button (the fingers and hint are switched by the game flow, the touch
// controller and the hint guide).

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine
class GuideScreen;

class GameScreen : public engine::Component {
public:
    engine::Text* LevelText = nullptr;
    engine::SceneObject* IdleScreen = nullptr;
    engine::Animator* BtnResset = nullptr;  // plays "Click" on a reset
    bool m_first = true;
    engine::SceneObject* StartScreen = nullptr;
    float m_startGuideTime = 0.f;
    ::GuideScreen* Guide = nullptr;
    engine::SceneObject* StartButton = nullptr;
    engine::Animator* FingerGuide = nullptr;
    engine::SceneObject* StartGuide = nullptr;
    engine::SceneObject* particles = nullptr;
    engine::SceneObject* Guidefin = nullptr;   // finger of level 1
    engine::SceneObject* Guidefin1 = nullptr;  // finger of level 10
    engine::SceneObject* Guidefin2 = nullptr;  // finger of level 5
    engine::SceneObject* Hint = nullptr;

    // Caption "LEVEL <lv>".
    void SetLevel(int lv);
    // Deactivates the screen's own object.
    void Hide();
    // The reset steps: sound, log, an interstitial offer above level 3, analytics and the reset count;
    // nothing in the result state. Does not restart the level.
    void OnClickReset();
    // The reset button's handler: the reset steps, then the game flow's Restart; nothing in Result.
    void OnClickResetButton();
    // Opens the shop screen and reports it.
    void OnClickSkin();
    // Button sound and the settings screen.
    void OnClickSetting();
    // Back to the hall; nothing in the result state.
    void OnClickBack();
    // The skip button's sound (the skip itself is the SkipButton's).
    void OnClickSkip();
    // Ends the level as solved.
    void OnCountDownFinished();

    // Hooks of the template that carry no behaviour.
    void ResetControl() {}
    void OnGameStart() {}
    void HideStartGuide() {}
    void OnStartRun() {}
    void ShowHint() {}
    void Show() {}
    void ShowScoreTip() {}
    void OnGameFinished() {}
    void ShowSkinButton() {}
    void HideSkinButton(bool) {}
    void SetScore(int) {}
    void SetProgresss(float, bool) {}
    void PlayResetNotify() {}
    void OnShowShop() {}
    void OnCloseShop() {}
    void StartCoundown() {}
    void OnClickStart() {}

protected:
    void Awake() override;
};
