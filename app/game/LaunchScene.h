#pragma once
// "Launch": the start-up scene. Its Launch component waits briefly and loads "Main"; meanwhile a
// splash shows the game's name over the soft background. Its MobileNotifications object stays alive
// across the scene loads that follow.
namespace engine {
class Scene;
}

namespace app::game {

// Builds the start-up scene's objects into the scene being loaded.
void BuildLaunchScene(engine::Scene& scene);

}  // namespace app::game
