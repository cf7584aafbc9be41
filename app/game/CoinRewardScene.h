#pragma once
// The scene "CoinReward": the coin reward popup, loaded over the main scene by the game flow.
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace app::game {

inline constexpr const char* kCoinRewardSceneName = "CoinReward";

// Builds the popup: a dimmed backdrop, the panel with the level, the reward, the get (video, x3) and
// no-thanks buttons, the counter, the coin fly-in and the touch mask.
void BuildCoinRewardScene(engine::Scene& scene);
// Registers the scene under its name.
void RegisterCoinRewardScene(engine::SceneManager& scenes);

}  // namespace app::game
