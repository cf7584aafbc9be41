#include "app/Scenes.h"

#include "app/game/CoinRewardScene.h"
#include "app/game/LaunchScene.h"
#include "app/game/MainScene.h"
#include "engine/scene/SceneManager.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes, const GameFiles& files) {
    scenes.RegisterScene(kLaunchScene, [](engine::Scene& scene) { game::BuildLaunchScene(scene); });
    scenes.RegisterScene(kMainScene, [files](engine::Scene& scene) { game::BuildMainScene(scene, files); });
    game::RegisterCoinRewardScene(scenes);
}

bool LoadFirstScene(engine::SceneManager& scenes) {
    return scenes.LoadScene(kFirstScene) != nullptr;
}

}  // namespace app
