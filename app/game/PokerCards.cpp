#include "app/game/PokerCards.h"

#include <string>

#include "app/game/Style.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/solitaire/PokerBase.h"
#include "levels/solitaire/PokerDrag.h"

namespace app::game {
namespace {

using engine::SceneObject;

// Group A (+, *) in red, group B (-, /) in navy: apart in colour and, for colour-blind players, in the
// badge behind the big symbol.
constexpr Color kGroupA = Color::Hex(0xD3263A);
constexpr Color kGroupB = Color::Hex(0x1E2A4A);
constexpr Color kCardFace = Color::Hex(0xFFFDF8);
constexpr Color kCardEdge = Color::Hex(0x0B3D23, 0.35f);
constexpr Color kBack = Color::Hex(0x2F5FD0);
constexpr Color kBackInner = Color::Hex(0x5B86F0);
constexpr Color kSlot = Color::Hex(0x0A3320, 0.35f);
constexpr Color kSlotInk = Color::Hex(0xFFFFFF, 0.35f);

}  // namespace

PokerBase& BuildCard(SceneObject& parent, int index) {
    SceneObject& object = SceneObject::Create("Card" + std::to_string(index), &parent);
    object.Transform().Place({0.5f, 0.5f}, {}, kCardSize, {0.5f, 1.f});
    const engine::Sprite* round = ShapeSprite(Shape::Round);

    AddImage(object, "Edge", round, kCardEdge).Transform().Stretch(-2.f, -3.f, -2.f, -1.f);
    engine::Image& face = AddImage(object, "Face", round, kCardFace, true);
    face.Transform().Stretch();

    auto& card = object.AddComponent<PokerBase>();
    // The corner fits the strip a column shows of a covered card, inside the card with room to spare: "+13"
    // is some 70 wide at this size, so a window that rounds the font up still does not wrap it.
    engine::Text& corner = AddText(object, "Text", "", 32.f, kGroupA, true);
    corner.alignment = engine::TextAlign::Left;
    corner.Transform().Place({0.f, 1.f}, {7.f, -4.f}, {84.f, 42.f}, {0.f, 1.f});
    card.text = &corner;
    // The waste fans its older cards 45 apart: there the corner is number over symbol in that strip.
    engine::Text& narrow = AddText(object, "Index", "", 25.f, kGroupA, true);
    narrow.verticalAlignment = engine::TextVAlign::Top;
    narrow.Transform().Place({0.f, 1.f}, {3.f, -6.f}, {40.f, 64.f}, {0.f, 1.f});
    narrow.Object().SetActive(false);
    card.index = &narrow;

    engine::Image& badge = AddImage(object, "Badge", ShapeSprite(Shape::Circle), kGroupA.WithAlpha(0.12f));
    badge.Transform().Place({0.5f, 0.f}, {0.f, 42.f}, {66.f, 66.f});
    card.badge = &badge;
    card.badgeA = ShapeSprite(Shape::Circle);
    card.badgeB = round;
    engine::Text& symbol = AddText(badge.Object(), "Symbol", "", 64.f, kGroupA, true);
    symbol.Transform().Stretch(0.f, 0.f, 0.f, 0.f);
    symbol.followsTextSize = false;  // the card's mark, sized to its badge
    card.symbol = &symbol;
    card.colorA = kGroupA;
    card.colorB = kGroupB;

    SceneObject& mask = AddImage(object, "Mask", round, kBack).Object();
    mask.Transform().Stretch();
    AddImage(mask, "Inner", round, kBackInner).Transform().Stretch(9.f, 9.f, 9.f, 9.f);
    AddImage(mask, "Core", round, kBack).Transform().Stretch(17.f, 17.f, 17.f, 17.f);
    card.Mask = &mask;

    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    // Cards do not dim while pressed: a dimmed face reads as a greyed-out card.
    button.colors.pressedColor = button.colors.highlightedColor = Color::White();
    button.onClick.AddListener([&card] { card.Click(); });
    object.AddComponent<PokerDrag>();
    return card;
}

SceneObject& BuildCardSlot(SceneObject& parent, const char* name, engine::Vec2 top, const char* hint) {
    engine::Image& slot = AddImage(parent, name, ShapeSprite(Shape::Round), kSlot);
    slot.Transform().Place({0.f, 0.f}, top, kCardSize, {0.5f, 1.f});
    if (hint != nullptr) AddText(slot.Object(), "Hint", hint, 40.f, kSlotInk, true).Transform().Stretch();
    return slot.Object();
}

}  // namespace app::game
