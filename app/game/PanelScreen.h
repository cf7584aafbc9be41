#pragma once
// The frame of the screens and popups that sit over the game (settings, shop, skin picker, skin reward): a
// dim backdrop that takes every touch, a white panel with a title, and the short open and close
// transition. Pieces are placed on the panel in its own units, from its bottom-left corner.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Component;
class SceneObject;
}  // namespace engine

namespace app::game {

struct Panel {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* card = nullptr;
};

// A screen named `name` under `parent` with a panel of `size` centred at height `centreY`, titled by the
// catalogue's text for `titleKey` (no title for an empty key).
Panel BuildPanelScreen(engine::SceneObject* parent, const std::string& name, const std::string& titleKey,
                       engine::Vec2 size, float centreY = 640.f);
// A round close button at the panel's top-right corner. `close` runs on its click and on the back key
// (Esc, the phone's back); once the screen is fading out, back is spent on it as a touch would be.
engine::Button& AddCloseButton(const Panel& panel, std::function<void()> close);
// Places an object (or a component's object) at a point of the panel.
void PlaceOn(engine::SceneObject& object, engine::Vec2 point, engine::Vec2 size);
void PlaceOn(engine::Component& part, engine::Vec2 point, engine::Vec2 size);

}  // namespace app::game
