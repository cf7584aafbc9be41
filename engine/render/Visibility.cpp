#include "engine/render/Visibility.h"

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool IsSeenByCamera(const Graphic& renderer, const Camera* camera) {
    if (camera == nullptr || !renderer.IsActiveAndEnabled()) return false;
    const Rect rect = renderer.Transform().WorldRect();
    if (rect.width <= 0.f || rect.height <= 0.f) return false;
    // UI draws in screen space, so the camera's view is its screen.
    const Vec2 screen = camera->screenSize;
    return rect.x < screen.x && rect.x + rect.width > 0.f && rect.y < screen.y && rect.y + rect.height > 0.f;
}

}  // namespace engine
