#pragma once
// The testers' panel, shown only when asked for (F1 on the desktop, `key F1` in a script): the level
// option (picked with -1 / +1 / +10 and played through the game flow's debug level), 100 coins more, and
// passing or failing the level in play at once. Esc, F1 again or its close button put it away.
#include "engine/scene/SceneManager.h"
#include "ui/UIScreen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DebugPanel : public UISingletonScreen<DebugPanel> {
public:
    static constexpr int kCoinsAdded = 100;
    static constexpr int kHighestLevel = 99999;  // the option stays a level a player could reach

    engine::Text* LevelValue = nullptr;
    engine::Button* BtnPass = nullptr;
    engine::Button* BtnFail = nullptr;

    int Level() const { return level_; }
    // Moves the level option by `step`, kept within 1 .. kHighestLevel.
    void OnClickStep(int step);
    // Sets the game flow's debug level to the option: play goes to that level.
    void OnClickPlayLevel();
    void OnClickAddCoins();
    // The level in play ends now as solved, or as failed; only while a level is played.
    void OnClickPass();
    void OnClickFail();
    void OnClickClose();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowLevel();
    int level_ = 1;
};

// Opens and closes the panel on F1. On the main scene's canvas, so it is there whatever screen is shown.
class DebugPanelKey : public engine::Component {
public:
    engine::Template Prefab;
    engine::SceneObject* Root = nullptr;  // where the panel is created: above every screen of the game

protected:
    void Update() override;
};
