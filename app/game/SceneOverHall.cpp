/*
 * Adds a scene on top of the hall and takes it away again; the hall is recognised by GamePlay's
 * state when opening and by the loaded main scene when leaving.
 */
#include "app/game/SceneOverHall.h"

#include <string>

#include "app/Scenes.h"
#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace app::game {

bool OpenOverHall(engine::SceneManager& scenes, const char* scene, std::string_view what) {
    if (scenes.GetScene(scene) != nullptr) return true;
    // With no GamePlay instance there is no state to refuse on, so the scene loads.
    const GamePlay* flow = GamePlay::Instance;
    if (flow != nullptr && flow->GameState != GameState::Hall) {
        engine::Log::Warning(std::string(what) + " from the hall, not while a level is shown");
        return false;
    }
    return scenes.LoadScene(scene, engine::LoadSceneMode::Additive) != nullptr;
}

void LeaveOverHall(engine::SceneManager& scenes, const char* scene) {
    if (scenes.GetScene(kMainScene) != nullptr) {
        scenes.UnloadSceneAsync(scene);
        return;
    }
    scenes.LoadScene(kFirstScene);
}

}  // namespace app::game
