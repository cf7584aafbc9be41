#pragma once
// The language list the settings' globe opens: a button for each language the game is written in, each
// named in itself, the one in play marked; a tap switches to it at once and the list goes.
namespace engine {
class SceneObject;
}  // namespace engine

namespace app::game {

// The list as a screen named "LanguageScreen" under `parent`.
engine::SceneObject& BuildLanguageScreen(engine::SceneObject* parent);

}  // namespace app::game
