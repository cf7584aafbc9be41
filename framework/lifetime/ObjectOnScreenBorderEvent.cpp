/*
 * Tests each frame whether a node's position lies inside the main camera's screen and invokes a
 * callback list when that changes. Without a camera the frame is skipped, so the first report
 * waits for one.
 */
#include "framework/lifetime/ObjectOnScreenBorderEvent.h"

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

namespace framework {

void ObjectOnScreenBorderEvent::Start() {
    m_isInBorder = false;
    m_transfrom = &Transform();
}

void ObjectOnScreenBorderEvent::Update() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || m_transfrom == nullptr) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(m_transfrom->Position());
    const float x = screen.x / camera->screenSize.x;
    const float y = screen.y / camera->screenSize.y;
    // Both edges count as inside: a margin of 0.1 accepts 0.1 to 0.9 on each axis, and one above
    // 0.5 accepts nothing.
    const float low = BorderMargin;
    const float high = 1.f - BorderMargin;
    const bool inside = low <= x && x <= high && low <= y && y <= high;
    if (inside && !m_isInBorder) {
        m_isInBorder = true;
        onInBorder.Invoke();
    } else if (!inside && m_isInBorder) {
        m_isInBorder = false;
        onOutBorder.Invoke();
    }
    if (!m_inited) {
        // After the change above, so a node inside at the first tested frame reports entering twice.
        if (m_isInBorder)
            onInBorder.Invoke();
        else
            onOutBorder.Invoke();
        m_inited = true;
    }
}

}  // namespace framework
