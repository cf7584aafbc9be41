#pragma once
// The notices that lie over every screen of the main scene.
namespace engine {
class SceneObject;
}  // namespace engine

namespace app::game {

// The strip that tells the player once a run that progress cannot be saved, on a layer of its own over
// `canvas`'s other layers (build it after them).
void BuildSaveFailureNotice(engine::SceneObject& canvas);

}  // namespace app::game
