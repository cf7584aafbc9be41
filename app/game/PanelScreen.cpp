/*
 * Assembles the common frame in two steps. BuildPanelScreen makes the root, backdrop, card and
 * title and puts a ScreenTransition on the root; AddCloseButton then looks that transition up, so
 * it needs a Panel built first. Callers add their own pieces to the card through PlaceOn.
 */
#include "app/game/PanelScreen.h"

#include "app/game/Style.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BackAction.h"
#include "ui/ScreenTransition.h"

namespace app::game {

using engine::SceneObject;
using engine::Vec2;

void PlaceOn(SceneObject& object, Vec2 point, Vec2 size) {
    object.Transform().Place({0.f, 0.f}, point, size);
}

void PlaceOn(engine::Component& part, Vec2 point, Vec2 size) {
    PlaceOn(part.Object(), point, size);
}

Panel BuildPanelScreen(SceneObject* parent, const std::string& name, const std::string& titleKey, Vec2 size,
                       float centreY) {
    Panel panel;
    SceneObject& root = SceneObject::Create(name, parent);
    root.Transform().Stretch();
    AddImage(root, "TouchMask", nullptr, kDim, true).Transform().Stretch();
    SceneObject& card = SceneObject::Create("Panel", &root);
    card.Transform().Place({0.5f, 0.f}, {0.f, centreY}, size);
    // The opposite insets shift the shadow by 10 units without resizing it.
    AddImage(card, "Shadow", ShapeSprite(Shape::Card), kShadow).Transform().Stretch(0.f, -10.f, 0.f, 10.f);
    // Catches the touches on the panel, so that a tap between its buttons is nobody's.
    AddImage(card, "Face", ShapeSprite(Shape::Card), Color::White(), true).Transform().Stretch();
    // The debug panel's title is its own and not the player's to read in their language.
    engine::Text& heading = titleKey.empty() ? AddText(card, "Title", {}, 50.f, kInk, true)
                                             : AddCaption(card, "Title", titleKey, 50.f, kInk, true);
    PlaceOn(heading, {size.x * 0.5f, size.y - 70.f}, {size.x - 200.f, 80.f});
    // The transition is given the card apart from the root, which also holds the backdrop.
    root.AddComponent<ScreenTransition>().Panel = &card;
    panel.root = &root;
    panel.card = &card;
    return panel;
}

engine::Button& AddCloseButton(const Panel& panel, std::function<void()> close) {
    engine::Button& button =
        AddButton(*panel.card, "BtnClose", "", {kTrack, kInk, Shape::Circle, 40.f, "ui_close", 44.f});
    // Anchored to the corner, so its edge stays 62 - 48 = 14 units inside the card at any panel
    // size.
    button.Transform().Place({1.f, 1.f}, {-62.f, -62.f}, {96.f, 96.f});
    // Must come before the back action below, which moves `close` away and would leave this
    // listener an unusable function.
    button.onClick.AddListener(close);
    const ScreenTransition* transition = panel.root->GetComponent<ScreenTransition>();
    // Returns true whether or not it closes, so the press counts as answered. With no transition
    // there is no closing state to ask about, and each press runs `close`.
    panel.root->AddComponent<BackAction>().Answer = [transition, close = std::move(close)] {
        if (transition == nullptr || !transition->IsClosing()) close();
        return true;
    };
    return button;
}

}  // namespace app::game
