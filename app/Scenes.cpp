#include "app/Scenes.h"

#include "app/scenes/SandboxScene.h"
#include "engine/scene/SceneManager.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kSandboxScene, BuildSandboxScene);
}

bool LoadFirstScene(engine::SceneManager& scenes) {
    return scenes.LoadScene(kFirstScene) != nullptr;
}

}  // namespace app
