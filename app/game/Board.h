#pragma once
// A line board built in code: a GameArea node holding its lines and, for each side and row, a slot
// ("Left0", "Right2", ...) with the picture cell ("Cell": BaseImage, tag "Player") inside it. The cell's
// grandparent is the board, as the cells expect.
#include <string>

#include "app/game/BoardLayout.h"

namespace engine {
class SceneObject;
}
class GameArea;

namespace app::game {

// Builds the board named `name` (GameAr0, GameAr1) under the canvas, filling left, right and uILines.
GameArea& BuildBoard(engine::SceneObject& canvas, const std::string& name, const BoardLayout& layout);

}  // namespace app::game
