#pragma once
// Lowers a full-width layout node's top edge below the notch of a notched phone.
#include "engine/scene/Component.h"

class UIRectLayout : public engine::Component {
public:
    static constexpr float kNotchHeight = 44.f;

protected:
    void Awake() override;
};
