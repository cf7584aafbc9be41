#pragma once
// The game-flow controller: the game state, which level data the current level uses, the board that
// plays it, the verdicts of the boards, and the screens and reports around each level.
#include <array>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "levels/LevelData.h"

class CameraShake;
class Contral;
class DragLevel;
class DragLevel3;
class GameArea;
class GameConfig;
class GameScreen;
class GradeMan;
class UIHint;
namespace engine {
struct PointerEventData;
}

enum class GameState { Hall = 0, Gaming = 1, Result = 2 };

class GamePlay : public engine::Component {
public:
    static inline GamePlay* Instance = nullptr;
    // The coins a passed level pays (the success screen's NEXT credits them over its opening balance).
    static constexpr int kPassReward = 10;

    // Set up in the scene.
    ::GameConfig* GameConfig = nullptr;       // the level table
    std::array<GameArea*, 2> GameAr{};        // line boards: 3 pairs, 4 pairs
    std::array<DragLevel3*, 2> Gamelev{};     // drag-match boards: Drag2, Drag3
    engine::Template drag;                    // the drag level of index 9
    engine::Template drag1;                   // the drag level of index 19
    engine::SceneObject* LevelPar = nullptr;  // parent of a drag-level instance
    Contral* contral = nullptr;
    UIHint* hint = nullptr;
    ::GradeMan* GradeMan = nullptr;
    ::CameraShake* CameraShake = nullptr;  // shaken when a board is judged wrong

    ::GameState GameState = ::GameState::Hall;
    bool IsStageReady = false;  // false while a level (re)loads; true 0.3 s after the load
    int CurrentLevel = 0;       // 1-based level being played
    int realLevel = 0;          // index into the table of the data in use
    bool isRestart = false;     // the next load keeps the failed level's data and layout
    const Level_Config* LevelData = nullptr;
    ::LevelSate LevelSate = ::LevelSate::Line;
    int GameArIdx = 0;            // the active line board
    DragLevel* level = nullptr;   // the live drag-level instance
    DragLevel3* drag3 = nullptr;  // the active drag-match board
    int ResetCount = 0;           // reset presses on this level
    int Score = 0;
    float Progress = 0.f;
    bool IsNewRecord = false;
    int Level = 0;  // the debug option "Level", as last set

    // Starts a reload of the current level (the level load runs at once); `isHall` is not used.
    void ResetGame(bool isHall);
    // Shows the hall.
    void EnterHallState();
    // Enters play; called alone it is the revive path (the board stays as it was).
    void EnterGameState();
    // Reloads the current level, plays it and clears the line boards.
    void Restart();
    // The same as Restart, after a success has advanced the profile's level.
    void NextLevel();
    // A level skipped by watching the skip video: counted as passed and the next one started, when the
    // player is still playing `skippedLevel`; otherwise nothing.
    void SkipLevel(int skippedLevel);
    // Reloads and plays without clearing the line boards.
    void Play();
    // Returns to play on the board as it was.
    void Revive();
    // Ends the level as solved; ignored in the result state.
    void GameSuccess();
    // Ends the level as failed; ignored in the result state.
    void GameFail();
    // Opens the coin reward scene on top and hides the screens.
    void ShowCoinReward();
    // Closes the coin reward scene, shows the screens again and goes on to the next level.
    void CloseCoinReward();
    // Clears links, highlights and lines of every line board.
    void RestartLineBoards();
    // The debug option "Level": stores it, makes it the profile's level and jumps there.
    void SetDebugLevel(int value);

    // The touch pad's events; play input goes through the touch controller, so they do nothing.
    void OnTouchPadDown(const engine::PointerEventData& data);
    void OnTouchPadUp(const engine::PointerEventData& data);
    void OnTouchPadDrag(const engine::PointerEventData& data);

    // The state is Gaming.
    bool IsGameState() const { return GameState == ::GameState::Gaming; }
    // The state is Hall or Gaming.
    bool IsPlaying() const { return GameState != ::GameState::Result; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadLevel();
    bool ChooseLevelIndex(int& index) const;
    void LoadEmptyEntry(int index);
    void LoadLineBoard(const LevelAttribute& attribute);
    void LoadDragBoard(int board);
    void ShowGuides();
    // Ends what the attempt before left behind: selections and presses, and a hint on a moved layout.
    void ForgetAttempt();
    engine::Routine ReloadSequence();
    engine::Routine SuccessSequence();
    engine::Routine FailSequence();
    static ::GameScreen* Screen();

    engine::RoutineId reload_;
};
