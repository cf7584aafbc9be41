/*
 * Runs the cycle of loading a level, playing it and showing its result. Restart, NextLevel and
 * Play go through ResetGame, which rereads the level number from the profile and starts a routine
 * that picks a table entry and sets up its board; EnterGameState then opens play. GameSuccess and
 * GameFail each end an attempt, with GameState letting only the first of them through, and leave
 * the screens to routines. isRestart carries a retry from the fail to the next load, and realLevel
 * remembers which entry that retry must replay.
 */
#include "core/GamePlay.h"

#include <chrono>
#include <string>

#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "device/CameraShake.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "levels/Contral.h"
#include "levels/DragLevel.h"
#include "levels/DragLevel3.h"
#include "levels/GameArea.h"
#include "levels/GameConfig.h"
#include "levels/UIHint.h"
#include "sdk/device/DeviceInfo.h"
#include "ui/GameScreen.h"
#include "ui/GradeMan.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kCoinRewardScene = "CoinReward";

void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) component->Object().SetActive(active);
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Logs the skipped step when there is no manager and returns null, so a caller can test and use
// the result in one condition.
UIManager* Screens(const char* step) {
    if (UIManager::Instance == nullptr)
        engine::Log::Warning(std::string("GamePlay: no UIManager; skipped ") + step);
    return UIManager::Instance;
}

}  // namespace

// The silent counterpart of Screens: null without a manager, and nothing logged.
GameScreen* GamePlay::Screen() {
    return UIManager::Instance != nullptr ? UIManager::Instance->GameScreen : nullptr;
}

void GamePlay::Awake() {
    // An instance that fails the claim stops here, before it can reseed the random numbers or
    // touch the profile.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive)) return;
    GameState = ::GameState::Hall;
    IsStageReady = false;

    // Only the milliseconds within the current second become the seed: a clock at 12,345 ms gives
    // 345, so seeds run from 0 to 999.
    const auto now = engine::Time::Now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
    engine::Random::InitState(static_cast<uint32_t>(millis));

    User& user = GGame::Game::User();
    user.Init();
    user.PayPendingReward();  // the run before ended on a success screen
    // Called for the side effect alone: the first use creates the service, and the returned
    // reference is dropped.
    GGame::Game::LevelManager();
    GGame::Game::SkinManager();
    engine::AudioListener::SetVolume(user.SoundEnable.Value() ? 1.f : 0.f);
}

// The hall is entered first and left again in the same call, since Restart ends in the Gaming
// state. The level is read before both because the hall already shows its number.
void GamePlay::Start() {
    CurrentLevel = GGame::Game::User().LevelNum();
    EnterHallState();
    Restart();
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_Enter();
}

void GamePlay::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}

// Starts a fresh load of the profile's current level; the argument changes nothing. The stage
// counts as not ready until the routine has run to its end.
void GamePlay::ResetGame(bool /*isHall*/) {
    IsStageReady = false;
    engine::Time::SetTimeScale(1.f);
    CurrentLevel = GGame::Game::User().LevelNum();
    // A reload still waiting would mark the new one ready too early.
    if (reload_) StopRoutine(reload_);
    reload_ = StartRoutine(ReloadSequence());
}

// The stage is marked ready two frames and a further 0.3 seconds after the load, not at once.
engine::Routine GamePlay::ReloadSequence() {
    LoadLevel();
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    co_await engine::WaitSeconds{0.3f};
    IsStageReady = true;
}

// Turns the level number into a table index, or returns false when no entry can be played. With 40
// entries, level 7 plays entry 6 and level 40 plays entry 39; level 41 draws a random entry from 2
// upwards, unless it is a retry.
bool GamePlay::ChooseLevelIndex(int& index) const {
    const int entryCount = GameConfig != nullptr ? static_cast<int>(GameConfig->levels.size()) : 0;
    if (CurrentLevel < 1) {
        engine::Log::Warning("GamePlay: level " + std::to_string(CurrentLevel) +
                             " is below 1; playing entry 0");
        index = 0;
    } else if (CurrentLevel <= entryCount) {
        index = CurrentLevel - 1;
    } else if (isRestart) {
        // The last load left its pick in realLevel, so a retry past the table's end gets the same
        // entry instead of a new draw.
        index = realLevel;
    } else {
        if (entryCount < 3) {
            engine::Log::Error("GamePlay: the level table has " + std::to_string(entryCount) +
                               " entries; levels past its end need at least three");
            return false;
        }
        // The first two entries are never picked again.
        index = engine::Random::Range(2, entryCount);
    }
    // Catches what the branches above let through, such as a level below 1 with an empty table,
    // where index 0 names no entry.
    if (index < 0 || index >= entryCount) {
        engine::Log::Error("GamePlay: no level table entry " + std::to_string(index) + " for level " +
                           std::to_string(CurrentLevel));
        return false;
    }
    return true;
}

void GamePlay::LoadLevel() {
    // Only levels made from a template are held here. The pointer is cleared with the object so
    // that a later load cannot destroy it twice.
    if (level != nullptr) {
        engine::Destroy(&level->Object());
        level = nullptr;
    }
    int index = 0;
    if (!ChooseLevelIndex(index)) {
        // The retry mark lasts for one load, even one that finds no entry.
        isRestart = false;
        return;
    }
    realLevel = index;
    LevelData = &GameConfig->levels[static_cast<size_t>(index)];
    ShowGuides();
    // Must come before isRestart is cleared below, because a retry keeps its hint.
    ForgetAttempt();

    if (LevelData->IsEmpty()) {
        LoadEmptyEntry(index);
    } else {
        // The first attribute alone decides which kind of board the entry gets.
        const LevelAttribute& attribute = LevelData->First();
        LevelSate = attribute.LevelSate;
        switch (LevelSate) {
            case ::LevelSate::Drag3:
                LoadDragBoard(1);
                break;
            case ::LevelSate::Drag2:
                LoadDragBoard(0);
                break;
            case ::LevelSate::Line:
                LoadLineBoard(attribute);
                break;
            case ::LevelSate::Drag:
            case ::LevelSate::Drag1:
                engine::Log::Warning("GamePlay: entry " + std::to_string(index) +
                                     " names a drag-level kind; it sets up nothing");
                break;
        }
    }
    isRestart = false;
}

void GamePlay::ForgetAttempt() {
    // A selection or press of the attempt before would link to a cell whose picture may have changed.
    if (contral != nullptr) contral->ResetTouch();
    // A board laid out anew moves the hinted pair; a retry keeps the layout, and the hint with it.
    if (!isRestart && hint != nullptr && hint->IsShowing()) {
        hint->Restore();
        if (contral != nullptr) contral->HintIdx = -1;
    }
}

void GamePlay::ShowGuides() {
    ::GameScreen* screen = Screen();
    if (screen == nullptr) return;
    SetActive(screen->Guidefin, CurrentLevel == 1);
    // Level 10's guide is left alone here; LoadEmptyEntry switches it on once the board is set up.
    if (CurrentLevel != 10) SetActive(screen->Guidefin1, false);
    SetActive(screen->Guidefin2, CurrentLevel == 5);
}

// Plays an entry without attributes. Entries 9 and 19 have templates; any other index only hides
// the boards. The index decides, not the level number, so level 47 of a 40-entry table also gets
// the drag level if it draws entry 9.
void GamePlay::LoadEmptyEntry(int index) {
    for (GameArea* board : GameAr) SetActive(board, false);
    for (DragLevel3* board : Gamelev) SetActive(board, false);
    if (index == 9 || index == 19) {
        const engine::Template& tmpl = index == 9 ? drag : drag1;
        const char* name = index == 9 ? "drag" : "drag1";
        if (!tmpl) {
            engine::Log::Warning(std::string("GamePlay: no drag level template '") + name + "'; level " +
                                 std::to_string(CurrentLevel) + " shows no board");
        } else {
            engine::SceneObject& instance = engine::Runtime::Current().Scenes().Instantiate(tmpl, LevelPar);
            level = instance.GetComponent<DragLevel>();
            if (level == nullptr) {
                engine::Log::Warning(std::string("GamePlay: template '") + name + "' has no drag level");
                // LoadLevel finds the old instance through its drag level, so one without that
                // component would never be removed later.
                engine::Destroy(&instance);
            } else if (index == 9) {
                level->Init();
            } else if (auto* sorting = dynamic_cast<DragLevel2*>(level)) {
                // The second template needs the derived class, as its set-up is Init1. A plain
                // DragLevel fails the cast but stays in level, so the next load still removes it.
                sorting->Init1();
            } else {
                engine::Log::Warning("GamePlay: template 'drag1' holds no sorting drag level");
            }
        }
        LevelSate = index == 9 ? ::LevelSate::Drag : ::LevelSate::Drag1;
    }
    if (CurrentLevel == 10) {
        if (::GameScreen* screen = Screen()) SetActive(screen->Guidefin1, true);
    }
}

// Board 0 serves Drag2 and board 1 serves Drag3, so 1 - board is always the one to hide. The
// chosen board is laid out before it is shown, and a missing one leaves both hidden.
void GamePlay::LoadDragBoard(int board) {
    DragLevel3* chosen = Gamelev[static_cast<size_t>(board)];
    drag3 = chosen;
    if (chosen == nullptr) {
        engine::Log::Warning("GamePlay: no drag-match board " + std::to_string(board) + "; level " +
                             std::to_string(CurrentLevel) + " shows no board");
    } else {
        // The Drag3 board is never told of a retry; it lays its level out afresh.
        chosen->InitGame(*LevelData, board == 0 ? isRestart : false);
    }
    for (GameArea* line : GameAr) SetActive(line, false);
    SetActive(Gamelev[static_cast<size_t>(1 - board)], false);
    SetActive(chosen, true);
}

// The number of left pictures picks the board: three use board 0 and four use board 1. Any other
// count returns before GameArIdx or a board is touched.
void GamePlay::LoadLineBoard(const LevelAttribute& attribute) {
    const size_t pairs = attribute.Sp_Left.size();
    if (pairs != 3 && pairs != 4) {
        engine::Log::Warning("GamePlay: a line level with " + std::to_string(pairs) +
                             " left pictures has no board (3 or 4)");
        return;
    }
    GameArIdx = pairs == 3 ? 0 : 1;
    GameArea* chosen = GameAr[static_cast<size_t>(GameArIdx)];
    if (chosen == nullptr) {
        engine::Log::Warning("GamePlay: no line board " + std::to_string(GameArIdx));
    } else {
        chosen->init(*LevelData, isRestart);
    }
    SetActive(GameAr[static_cast<size_t>(1 - GameArIdx)], false);
    SetActive(chosen, true);
    for (DragLevel3* board : Gamelev) SetActive(board, false);
}

void GamePlay::EnterHallState() {
    if (UIManager* screens = Screens("ShowHallUI")) screens->ShowHallUI();
    if (::GameScreen* screen = Screen()) screen->SetLevel(CurrentLevel);
    GameState = ::GameState::Hall;
    engine::Time::SetTimeScale(1.f);
}

// Opens play on the level already in CurrentLevel without loading anything, so a caller that wants
// a new board runs ResetGame first. Each call counts as another play, a revive included.
void GamePlay::EnterGameState() {
    GameState = ::GameState::Gaming;
    if (UIManager* screens = Screens("ShowGameUI")) screens->ShowGameUI();
    if (::GameScreen* screen = Screen()) screen->SetLevel(CurrentLevel);
    engine::Time::SetTimeScale(1.f);

    User& user = GGame::Game::User();
    user.CurrentPlayCount += 1;
    GAWrapper* analytics = GAWrapper::Instance;
    if (analytics != nullptr) {
        analytics->OnProgressionStart(CurrentLevel);
        analytics->PE_StartGameTimes(CurrentLevel);
    }
    // Each level's first start is reported once per install.
    if (CurrentLevel == user.LevelNum() && CurrentLevel != user.LevelPlayNew.Value()) {
        // With 6 stored, starting level 7 stores 7 and reports it; a retry of level 7 then finds 7
        // and reports nothing.
        user.LevelPlayNew.SetValue(CurrentLevel);
        if (analytics != nullptr) analytics->PE_StartGamePeople(CurrentLevel);
    }
}

// ResetGame goes first because EnterGameState shows and reports the CurrentLevel it sets. Unlike
// Play, this also restarts both line boards.
void GamePlay::Restart() {
    ResetGame(false);
    EnterGameState();
    RestartLineBoards();
}

void GamePlay::NextLevel() {
    Restart();
}

// The caller names the level it meant to skip, so a late answer does no harm: a skip of level 7
// that arrives during level 8 or on a result screen is dropped.
void GamePlay::SkipLevel(int skippedLevel) {
    if (GameState != ::GameState::Gaming || CurrentLevel != skippedLevel) {
        engine::Log::Info("Skip of level " + std::to_string(skippedLevel) +
                          " came after it ended; nothing skipped");
        return;
    }
    // The profile must advance before NextLevel, which reads the level number back from it.
    GGame::Game::User().AdvanceLevel();
    engine::Log::Info("Skip Level :" + std::to_string(skippedLevel));
    isRestart = false;
    NextLevel();
}

void GamePlay::Play() {
    ResetGame(false);
    EnterGameState();
}

// Without ResetGame the board stays as the fail left it, and play simply resumes.
void GamePlay::Revive() {
    EnterGameState();
}

void GamePlay::RestartLineBoards() {
    for (GameArea* board : GameAr) {
        if (board != nullptr) board->Restart();
    }
}

void GamePlay::GameSuccess() {
    // Whichever of success and fail comes first wins; the other is ignored until EnterGameState or
    // EnterHallState changes the state.
    if (GameState == ::GameState::Result) return;
    GameState = ::GameState::Result;
    // A success ends the retry (a revive leaves the fail's mark): the next load picks and lays out afresh.
    isRestart = false;
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->PE_CompleteGamePeople(CurrentLevel);
    StartRoutine(SuccessSequence());
}

engine::Routine GamePlay::SuccessSequence() {
    co_await engine::WaitSeconds{0.5f};
    if (::GameScreen* screen = Screen()) screen->Hide();
    if (UIManager* screens = Screens("ShowSuccScreen")) screens->ShowSuccScreen();
    User& user = GGame::Game::User();
    {
        // The level, its grade and the coins it owes commit as one: a kill on the success screen keeps
        // them all, and the next start pays the coins if NEXT or the bonus never did.
        engine::PrefsBatch batch;
        // Paid before the new reward is recorded below, so the older debt is settled first.
        user.PayPendingReward();  // one pass on from a success screen left without NEXT
        user.AdvanceLevel();
        if (GradeMan != nullptr) GradeMan->Pass();
        user.SetPendingReward(kPassReward);
    }
    engine::Prefs::Flush();  // a power cut from here on loses no more than the next level
    // CurrentLevel still holds the level just passed, since AdvanceLevel moves only the profile's
    // number and ResetGame has not reread it. The reports and the log line below rely on that.
    if (GAWrapper* analytics = GAWrapper::Instance) {
        analytics->OnProgressionComplete(CurrentLevel);
        analytics->PE_ResetClickCount(CurrentLevel, ResetCount);
    }
    ResetCount = 0;
    engine::Log::Info("Pass Level :" + std::to_string(CurrentLevel));
    co_await engine::WaitSeconds{2.f};
}

// Ends the attempt as failed and marks the next load as a retry, which replays the same entry and
// passes the mark on to the line and Drag2 boards.
void GamePlay::GameFail() {
    if (GameState == ::GameState::Result) return;
    GameState = ::GameState::Result;
    sdk::device::Vibrate();
    // The shake is left out for players who chose calm motion; the vibration is not.
    if (CameraShake != nullptr && !GGame::Game::User().CalmMotion.Value()) CameraShake->ShakeIt();
    GAWrapper* analytics = GAWrapper::Instance;
    if (analytics != nullptr) analytics->PE_FailGameTimes(CurrentLevel);
    User& user = GGame::Game::User();
    if (CurrentLevel == user.LevelNum() && CurrentLevel != user.LevelFailNew.Value()) {
        // Works like LevelPlayNew: the stored number keeps repeated fails of one level from being
        // reported again.
        user.LevelFailNew.SetValue(CurrentLevel);
        if (analytics != nullptr) analytics->PE_FailGamePeople(CurrentLevel);
    }
    StartRoutine(FailSequence());
    isRestart = true;
}

engine::Routine GamePlay::FailSequence() {
    co_await engine::WaitFrame{};
    if (UIManager* screens = Screens("ShowFailUI")) screens->ShowFailUI();
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->OnProgressionFailScore(CurrentLevel);
}

// Loads the reward scene on top of the running one and hides the screens beneath it. If the scene
// is not registered, it returns before hiding them, so the player is not left without a screen.
void GamePlay::ShowCoinReward() {
    engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
    if (!scenes.HasScene(kCoinRewardScene)) {
        engine::Log::Warning("GamePlay: scene \"CoinReward\" is not registered; no coin reward");
        return;
    }
    scenes.LoadScene(kCoinRewardScene, engine::LoadSceneMode::Additive);
    if (UIManager* screens = Screens("hiding the screens")) screens->Object().SetActive(false);
}

void GamePlay::CloseCoinReward() {
    // The screens come back before NextLevel, which opens the game screen through the same
    // manager.
    if (UIManager* screens = Screens("showing the screens")) screens->Object().SetActive(true);
    engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
    // The scene may not be loaded, as when ShowCoinReward gave up; the next level starts either
    // way.
    if (scenes.GetScene(kCoinRewardScene) != nullptr) scenes.UnloadSceneAsync(kCoinRewardScene);
    NextLevel();
}

void GamePlay::SetDebugLevel(int value) {
    Level = value;
    // Setting Level alone would not move the game, because NextLevel takes its number from the
    // profile.
    GGame::Game::User().SetLevelNum(value);
    NextLevel();
}

// The touch pad's events are accepted and ignored.
void GamePlay::OnTouchPadDown(const engine::PointerEventData& /*data*/) {}
void GamePlay::OnTouchPadUp(const engine::PointerEventData& /*data*/) {}
void GamePlay::OnTouchPadDrag(const engine::PointerEventData& /*data*/) {}
