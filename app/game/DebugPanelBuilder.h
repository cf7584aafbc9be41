#pragma once
// The testers' panel (ui/DebugPanel.h), built over the game's screens.
namespace engine {
class SceneObject;
}

namespace app::game {

engine::SceneObject& BuildDebugPanel(engine::SceneObject* parent);

}  // namespace app::game
