/*
 * Compares the renderer's visibility with last frame's and reports just the changes.
 */
#include "framework/lifetime/RendererVisibleEvent.h"

#include "engine/render/Camera.h"
#include "engine/render/Visibility.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace framework {

void RendererVisibleEvent::Awake() {
    UseBoundTestInEditor = false;
    m_isVisible = false;
}

void RendererVisibleEvent::Start() {
    if (Renderer == nullptr) Renderer = Object().GetComponent<engine::Graphic>();
}

void RendererVisibleEvent::LateUpdate() {
    if (Renderer == nullptr) return;
    const bool visible = engine::IsSeenByCamera(*Renderer, engine::Camera::Main());
    if (visible == m_isVisible) return;
    // Stored before the notice and even while notices are ignored, so an ignored change is not
    // reported later. As the state starts false, a renderer unseen from the start reports nothing.
    m_isVisible = visible;
    if (visible)
        OnBecameVisible();
    else
        OnBecameInvisible();
}

void RendererVisibleEvent::OnBecameVisible() {
    if (UseBoundTestInEditor) return;
    onBecameVisible.Invoke();
}

void RendererVisibleEvent::OnBecameInvisible() {
    if (UseBoundTestInEditor) return;
    onBecameInvisible.Invoke();
}

}  // namespace framework
