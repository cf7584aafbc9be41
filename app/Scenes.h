#pragma once
// The scenes pairlink knows by name, and the one it opens.
#include <string>

namespace engine {
class SceneManager;
}

namespace app {

inline constexpr const char* kLaunchScene = "Launch";
inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kFirstScene = kLaunchScene;

// The data files the main scene reads when it is built.
struct GameFiles {
    std::string levelTable;       // assets/levels.json
    std::string adSettings;       // assets/settings/ThirdPartAsset.json
    std::string shopFolder;       // assets/shop: the shop catalogues and the car skins
    std::string serviceSettings;  // assets/settings/Services.json
};

// Registers every scene builder with the manager.
void RegisterScenes(engine::SceneManager& scenes, const GameFiles& files);
// Loads the scene pairlink opens with; false (logged by the manager) when it cannot.
bool LoadFirstScene(engine::SceneManager& scenes);

}  // namespace app
