#include "app/Scenes.h"

#include "app/game/CoinRewardScene.h"
#include "app/game/LaunchScene.h"
#include "app/game/MainScene.h"
#include "app/game/PokerScene.h"
#include "app/game/YardScene.h"
#include "engine/scene/SceneManager.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes, const GameFiles& files) {
    scenes.RegisterScene(kLaunchScene, [](engine::Scene& scene) { game::BuildLaunchScene(scene); });
    scenes.RegisterScene(kMainScene, [files](engine::Scene& scene) { game::BuildMainScene(scene, files); });
    game::RegisterCoinRewardScene(scenes);
    game::RegisterPokerScene(scenes);
#if PAIRLINK_HAS_PHYSICS
    game::RegisterYardScene(scenes, files.shopFolder);
#endif
}

bool LoadFirstScene(engine::SceneManager& scenes, std::string_view name) {
    return scenes.LoadScene(name.empty() ? kFirstScene : name) != nullptr;
}

bool IsStartScene(std::string_view name) {
    return name == kLaunchScene || name == game::kPokerSceneName;
}

bool IsOpenableScene(std::string_view name) {
    return name == game::kPokerSceneName;
}

bool OpenScene(engine::SceneManager& scenes, std::string_view name) {
    if (name == game::kPokerSceneName) return game::OpenPokerScene(scenes);
    return false;
}

}  // namespace app
