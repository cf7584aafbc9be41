#pragma once
// Reports when its node enters or leaves the visible screen area of the main camera (inset by
// BorderMargin on every side). The first tested frame reports the state it finds, after any change.
#include "engine/scene/Component.h"
#include "framework/Multicast.h"

namespace engine {
class RectTransform;
}

namespace framework {

class ObjectOnScreenBorderEvent : public engine::Component {
public:
    Multicast<> onInBorder;
    Multicast<> onOutBorder;
    engine::RectTransform* m_transfrom = nullptr;  // the node tested; its own at the first frame
    float BorderMargin = 0.f;                      // viewport fraction

    bool IsInBorder() const { return m_isInBorder; }

protected:
    void Start() override;
    void Update() override;

private:
    bool m_isInBorder = false;
    bool m_inited = false;
};

}  // namespace framework
