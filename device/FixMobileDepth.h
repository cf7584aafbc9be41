#pragma once
// Asks the camera on its object to keep a depth texture as well (see Camera::depthTextureMode).
#include "engine/scene/Component.h"

class FixMobileDepth : public engine::Component {
protected:
    void Awake() override;
};
