#pragma once
// "Sandbox": the scene pairlink opens for now. A title, a row of pictures on rounded cells, a caption, a
// line from the first picture to the held pointer and a button that plays a sound.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Scene;
class SceneObject;
class LineRenderer;
class Text;
class AudioSource;
}  // namespace engine

namespace app {

inline constexpr const char* kSandboxScene = "Sandbox";
inline constexpr engine::Color kSandboxBackground = engine::Color::Hex(0xFFF4E0);
inline constexpr const char* kSandboxSound = "Button_01";

// Builds the sandbox's objects into the scene being loaded.
void BuildSandboxScene(engine::Scene& scene);

// Drives the sandbox: the line follows the held pointer; the button plays the sound.
class SandboxController : public engine::Component {
public:
    engine::SceneObject* lineObject = nullptr;  // shown only while the pointer is held
    engine::LineRenderer* line = nullptr;
    engine::SceneObject* lineStart = nullptr;  // the first picture
    engine::Text* caption = nullptr;
    engine::AudioSource* sound = nullptr;

    // Handler of the play button.
    void OnClickPlaySound();

protected:
    void Update() override;
};

}  // namespace app
