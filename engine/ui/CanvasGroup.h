#pragma once
// Alpha and interaction switches that apply to a whole subtree of UI.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;           // multiplies into everything drawn below
    bool interactable = true;    // buttons below react to clicks
    bool blocksRaycasts = true;  // graphics below are seen by the raycaster
};

}  // namespace engine
