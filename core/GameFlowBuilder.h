#pragma once
// The game flow's object, wired to what it plays with: the main scene builds it this way, and so do the
// tests' smaller scenes, which leave empty what they do without.
#include <array>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "levels/GameConfig.h"

class CameraShake;
class Contral;
class DragLevel3;
class GameArea;
class GamePlay;
class UIHint;

struct GameFlowParts {
    std::vector<Level_Config> levels;  // the level table
    std::array<GameArea*, 2> lineBoards{};
    std::array<DragLevel3*, 2> dragBoards{};
    engine::Template dragLevel;   // the drag level of index 9
    engine::Template dragLevel2;  // the drag level of index 19
    engine::SceneObject* levelParent = nullptr;
    Contral* contral = nullptr;
    UIHint* hint = nullptr;
    CameraShake* cameraShake = nullptr;
    bool grades = true;                             // with the grade ladder
    std::vector<const engine::Sprite*> gradeIcons;  // its titles' icons by grade index
};

// Creates "GamePlay" with the level table (GameConfig), the grade ladder (GradeMan) and the flow
// (GamePlay) wired to the parts. Built after the boards and screens, so that they have started when its
// first frame loads the level.
GamePlay& BuildGameFlow(GameFlowParts parts);
