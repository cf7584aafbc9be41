/*
 * Builds a modal question in code: a dim over the whole canvas, a card with its shadow on top, and
 * two buttons. The clicks and the back action all go to one DealConfirm component on the root,
 * which is handed the board here. The lambdas hold that component by reference, so it has to live
 * as long as the buttons under the same root.
 */
#include "app/game/PokerDealConfirm.h"

#include "app/game/Animations.h"
#include "app/game/Effects.h"
#include "app/game/Style.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/solitaire/DealConfirm.h"
#include "ui/BackAction.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCardSize{600.f, 380.f};
constexpr float kCardCentreY = 650.f;

// Points count from the parent's bottom-left corner, so on this 600 wide card an x of 300 is the
// middle.
void At(engine::Component& part, Vec2 point, Vec2 size) {
    part.Object().Transform().Place({0.f, 0.f}, point, size);
}

}  // namespace

SceneObject& BuildDealConfirm(SceneObject& canvas, PokerMan& board) {
    SceneObject& root = SceneObject::Create("DealConfirm", &canvas);
    root.Transform().Stretch();
    // The dim takes every touch: nothing on the board moves while the question is open.
    AddImage(root, "TouchMask", nullptr, kDim, true).Transform().Stretch();
    // Added before the card so that it lies behind it, and 10 units lower so that its edge shows
    // below.
    SceneObject& shadow = AddImage(root, "CardShadow", ShapeSprite(Shape::Card), kShadow).Object();
    shadow.Transform().Place({0.5f, 0.f}, {0.f, kCardCentreY - 10.f}, kCardSize);
    SceneObject& card = AddImage(root, "Card", ShapeSprite(Shape::Card), Color::White()).Object();
    card.Transform().Place({0.5f, 0.f}, {0.f, kCardCentreY}, kCardSize);
    AddEntrance(card);
    auto& question = root.AddComponent<DealConfirm>();
    question.board = &board;

    At(AddCaption(card, "Title", "cards.deal_again", 52.f, kInk, true), {300.f, 300.f}, {540.f, 76.f});
    At(AddCaption(card, "Message", "cards.game_lost", 32.f, kSoftInk), {300.f, 232.f}, {540.f, 48.f});
    engine::Button& keep =
        AddKeyButton(card, "BtnKeep", "cards.play_on", {kGreen, Color::White(), Shape::Pill, 44.f, {}, 0.f});
    // Centred at 165 and 435 and 250 wide, the buttons cover 40 to 290 and 310 to 560, leaving 40
    // at each side and 20 between.
    At(keep, {165.f, 96.f}, {250.f, 100.f});
    keep.onClick.AddListener([&question] { question.OnClickKeep(); });
    engine::Button& deal =
        AddKeyButton(card, "BtnDeal", "cards.deal", {kTrack, kSoftInk, Shape::Pill, 44.f, {}, 0.f});
    At(deal, {435.f, 96.f}, {250.f, 100.f});
    deal.onClick.AddListener([&question] { question.OnClickDeal(); });
    // Back is No: a second press must not be what throws the game away.
    root.AddComponent<BackAction>().Answer = [&question] {
        question.OnClickKeep();
        return true;
    };
    return root;
}

}  // namespace app::game
