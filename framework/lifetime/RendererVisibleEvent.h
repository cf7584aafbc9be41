#pragma once
// Forwards a renderer's became-visible and became-invisible notices to callback lists. The notices come
// from the camera test the renderer makes after the late hooks (RendererVisibility); while
// UseBoundTestInEditor is set (it is cleared at creation) they are ignored.
#include "engine/scene/Component.h"
#include "framework/Multicast.h"

namespace engine {
class Graphic;
}

namespace framework {

class RendererVisibleEvent : public engine::Component {
public:
    Multicast<> onBecameVisible;
    Multicast<> onBecameInvisible;
    bool UseBoundTestInEditor = true;
    engine::Graphic* Renderer = nullptr;  // the watched renderer; the object's own graphic when unset

    void OnBecameVisible();
    void OnBecameInvisible();
    bool IsVisible() const { return m_isVisible; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool m_isVisible = false;
};

}  // namespace framework
