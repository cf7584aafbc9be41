#pragma once
// The in-level HUD: back button, "LEVEL n" caption and reset button along the top, settings, hint and
// shop buttons along the bottom (above the banner strip), and the tutorial fingers: Guidefin (level 1,
// an Animator whose integer "Guide" = k points at pair k - 1), Guidefin1 (level 10), Guidefin2 (level 5).
namespace engine {
class SceneObject;
}
class GameScreen;

namespace app::game {

// Builds /Canvas/GameScreen with its buttons bound to the GameScreen's handlers.
GameScreen& BuildGameScreen(engine::SceneObject& canvas);

}  // namespace app::game
