#pragma once
// The game's effects: the camera shake with its red-edged flash when a board is judged wrong, and the
// floating "+10" that shows a coin credit and removes itself.
#include "engine/core/Math.h"

class CameraShake;
namespace engine {
class SceneObject;
}

namespace app::game {

// Puts the shake on the camera's object and the flash in the world over the canvas (call after the
// canvas is built, so that the flash draws over it).
CameraShake& BuildCameraShake(engine::SceneObject& camera);
// The canvas lies this far in front of the camera, so that a yaw of a few degrees slides the board by a
// few dozen units: a shake a player sees.
inline constexpr float kCanvasDepth = 1000.f;
// The shake's strongest yaw, in degrees: where it starts, before it decays.
inline constexpr float kShakeDegrees = 2.5f;
// How far (canvas units) the strongest shake slides the canvas sideways: what a backdrop meant to cover
// the screen must reach past its edges.
float ShakeReach();
// Where the game screen's coin counter sits (canvas units, from the bottom-left).
inline constexpr engine::Vec2 kGameCoinCounterAt{490.f, 1094.f};
// How long a floating coin credit shows before it removes itself.
inline constexpr float kPlusCoinsSeconds = 0.9f;

// Confetti with trails bursting over the top of the success card, drawn in the UI.
// Nothing under calm motion.
void AddConfetti(engine::SceneObject& card, engine::Vec2 from);
// A card's entrance: it pops in, or under calm motion fades in at its size.
void AddEntrance(engine::SceneObject& card);
// Sparkles trailing a coin picture of the coin fly-in while it is shown.
void AddCoinSparkles(engine::SceneObject& coin);

// A "+N" label at `at` (canvas units under `parent`) that rises and fades, then is destroyed.
void ShowPlusCoins(engine::SceneObject& parent, engine::Vec2 at, int coins);

}  // namespace app::game
