#pragma once
// The hint guide of the line boards. Placeholder: showing the hint comes with the hint guide; the touch
// controller already ends it when the hinted pair is connected.
#include "engine/scene/Component.h"

class UIHint : public engine::Component {
public:
    // Ends the hint (comes with the hint guide).
    void Restore() {}
};
