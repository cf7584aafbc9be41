#pragma once
// Whether a renderer is seen: live, enabled and drawing something, with its rectangle overlapping the
// camera's screen. Renderers ask it after the late hooks to raise their became-visible/-invisible notices.
namespace engine {

class Camera;
class Graphic;

// False without a camera: nothing is seen then.
bool IsSeenByCamera(const Graphic& renderer, const Camera* camera);

}  // namespace engine
