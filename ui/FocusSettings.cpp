#include "ui/FocusSettings.h"

#include "core/Game.h"
#include "core/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Focus.h"

FocusSettings& FocusSettings::Attach(engine::FocusSystem& focus) {
    User& user = GGame::Game::User();
    focus.oneSwitch = user.OneSwitch.Value();
    focus.ringAlwaysShown = user.FocusRing.Value();
    auto& settings = focus.Object().AddComponent<FocusSettings>();
    // The focus system lives on this component's own object, so it outlives the connections.
    engine::FocusSystem* target = &focus;
    settings.oneSwitch_ = user.OneSwitch.Connect([target](bool on) { target->oneSwitch = on; });
    settings.ring_ = user.FocusRing.Connect([target](bool on) { target->ringAlwaysShown = on; });
    return settings;
}
