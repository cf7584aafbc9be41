#pragma once
// Keeps a focus system in step with the player's settings: one-switch play and the ring always shown,
// read from the profile when the focus is built and again whenever the settings screen changes them.
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class FocusSystem;
}  // namespace engine

class FocusSettings : public engine::Component {
public:
    // Applies the settings to the focus system now and adds the component that follows them to its object.
    static FocusSettings& Attach(engine::FocusSystem& focus);

private:
    engine::Connection oneSwitch_;
    engine::Connection ring_;
};
