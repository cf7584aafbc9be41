#pragma once
// The scenes pairlink knows by name, and the one it opens.
namespace engine {
class SceneManager;
}

namespace app {

inline constexpr const char* kFirstScene = "Sandbox";

// Registers every scene builder with the manager.
void RegisterScenes(engine::SceneManager& scenes);
// Loads the scene pairlink opens with; false (logged by the manager) when it cannot.
bool LoadFirstScene(engine::SceneManager& scenes);

}  // namespace app
