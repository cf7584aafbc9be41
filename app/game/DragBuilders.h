#pragma once
// The drag parts of "Main", built in code: the templates of the two drag levels (level 10: turns of
// tree, flower, fruit, plane and car; level 20: planes to "Select (1)", cars to "Select (2)"), the two
// drag-match boards Gamelev[0] (kind Drag2: a row of tall slots over a tray of answers) and Gamelev[1]
// (kind Drag3: a column of answers beside a column of wide slots), the hint guide of the line levels
// with its line and finger, and the motions of the guide fingers of levels 10 and 5.
#include "engine/scene/SceneManager.h"

namespace engine {
class SceneObject;
}
class DragLevel3;
class GameScreen;
class UIHint;

namespace app::game {

// The template of level 10's drag level (DragLevel), for GamePlay::drag.
engine::Template DragLevelTemplate();
// The template of level 20's sorting level (DragLevel2), for GamePlay::drag1.
engine::Template DragLevel2Template();
// Builds drag-match board `which` (0: "Gamelev0", 1: "Gamelev1") under the canvas, inactive; the level
// load shows the one it plays.
DragLevel3& BuildDragBoard(engine::SceneObject& canvas, int which);
// Builds "HintGuide" (line and finger) under the canvas, just below the game screen when that is a
// child of the canvas, and binds the game screen's hint button to it.
UIHint& BuildHint(engine::SceneObject& canvas, GameScreen& screen);
// Gives Guidefin1 and Guidefin2 a finger that travels from the first answer to where it goes.
void AimDragGuides(GameScreen& screen);

}  // namespace app::game
