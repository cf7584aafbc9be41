#pragma once
// The scenes pairlink knows by name, and the one it opens.
#include <string>
#include <string_view>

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
// Loads the scene pairlink opens with (`name`, else the start-up scene); false (logged by the manager)
// when it cannot.
bool LoadFirstScene(engine::SceneManager& scenes, std::string_view name = {});

// The scenes a session may start in with --scene: the start-up scene, the card game and (where there is
// physics) the yard. The others need the game flow that the start-up scene brings.
bool IsStartScene(std::string_view name);
// The scenes a script may open over the current one with `scene NAME`: the card game and the yard.
bool IsOpenableScene(std::string_view name);
// Their names, for the messages that refuse another.
const char* StartSceneNames();
const char* OpenableSceneNames();
// Opens such a scene the way the game does (the cards over the hall); false, logged, when it cannot now.
bool OpenScene(engine::SceneManager& scenes, std::string_view name);

}  // namespace app
