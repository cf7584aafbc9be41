#include "app/Scenes.h"

#include "app/game/CoinRewardScene.h"
#include "app/game/LaunchScene.h"
#include "app/game/MainScene.h"
#include "app/game/PokerScene.h"
#include "app/game/YardScene.h"
#include "engine/scene/SceneManager.h"

#ifndef PAIRLINK_HAS_PHYSICS
#define PAIRLINK_HAS_PHYSICS 0
#endif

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
    return name == kLaunchScene || IsOpenableScene(name);
}

bool IsOpenableScene(std::string_view name) {
#if PAIRLINK_HAS_PHYSICS
    if (name == game::kYardSceneName) return true;
#endif
    return name == game::kPokerSceneName;
}

const char* StartSceneNames() {
    return PAIRLINK_HAS_PHYSICS ? "Launch, Poker, Garage" : "Launch, Poker";
}

const char* OpenableSceneNames() {
    return PAIRLINK_HAS_PHYSICS ? "Poker, Garage" : "Poker";
}

bool OpenScene(engine::SceneManager& scenes, std::string_view name) {
    if (name == game::kPokerSceneName) return game::OpenPokerScene(scenes);
#if PAIRLINK_HAS_PHYSICS
    if (name == game::kYardSceneName) return game::OpenYardScene(scenes);
#endif
    return false;
}

}  // namespace app
