/*
 * Assembles the coin counter, the button into the coin reward popup and the banner objects, and
 * returns the component that runs each. The builders only create and wire: they fill the
 * component's pointers or attach its click listener, and leave the behaviour to the component.
 * CoinSprite gives the counter its picture, and the sprite's shape then decides whether a gold
 * tint is needed. A current Runtime must exist, since the sprite comes from its assets.
 */
#include "app/game/CoinBuilders.h"

#include <string>
#include <utility>

#include "ads/BannerAd.h"
#include "app/game/Animations.h"
#include "app/game/Style.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CoinRewardButton.h"
#include "ui/CoinUI.h"
#include "ui/UIBanner.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCounterSize{250.f, 76.f};
constexpr float kIconSize = 64.f;
constexpr float kIconX = 40.f;           // icon centre from the counter's left edge
constexpr int kBannerSortingOrder = 50;  // over the screens and the coin reward popup

}  // namespace

const engine::Sprite* CoinSprite() {
    engine::Resources& assets = engine::Runtime::Current().Assets();
    if (assets.HasSprite("ui_coin")) return assets.LoadSprite("ui_coin");
    // Finds the disc that an earlier call registered below, so it is registered once and later
    // callers share it.
    if (assets.HasSprite("coin_disc")) return assets.LoadSprite("coin_disc");
    engine::Sprite disc;
    disc.name = "coin_disc";
    disc.nativeSize = {64.f, 64.f};
    disc.shape = engine::SpriteShape::Circle;
    return assets.RegisterSprite(std::move(disc));
}

CoinUI& BuildCoinUI(SceneObject& parent, Vec2 anchor, Vec2 iconPosition) {
    SceneObject& root = SceneObject::Create("CoinUI", &parent);
    // The pivot's x is 40 / 250 = 0.16, the icon's centre, so the pill reaches 40 units left of
    // iconPosition and 210 right of it.
    root.Transform().Place(anchor, iconPosition, kCounterSize, {kIconX / kCounterSize.x, 0.5f});
    engine::Image& back = AddImage(root, "Back", ShapeSprite(Shape::Pill), Color::White().WithAlpha(0.9f));
    back.Transform().Stretch();
    CoinUI& counter = root.AddComponent<CoinUI>();

    SceneObject& icon = SceneObject::Create("Icon", &root);
    icon.Transform().Place({0.f, 0.5f}, {kIconX, 0.f}, {kIconSize, kIconSize});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.sprite = CoinSprite();
    // A real picture keeps its own colours under white; the plain disc has to be tinted.
    iconImage.color = iconImage.sprite->shape == engine::SpriteShape::Picture ? Color::White() : kGold;
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    auto& iconPlayer = icon.AddComponent<engine::ClipPlayer>();
    iconPlayer.playAutomatically = false;
    icon.AddComponent<engine::Animator>().SetController(&Animations().coinIconController);
    counter.Icon = &iconPlayer;

    engine::Text& num = AddText(root, "Num", "0", 40.f, kInk, true);
    num.alignment = engine::TextAlign::Left;
    // The left edge is at 40 + 32 + 12 = 84, which leaves 12 units after the icon, and the box
    // ends at 244, inside the 250 wide pill.
    num.Transform().Place({0.f, 0.5f}, {kIconX + kIconSize * 0.5f + 12.f, 0.f}, {160.f, 60.f}, {0.f, 0.5f});
    auto& pulse = num.Object().AddComponent<engine::ClipPlayer>();
    pulse.clip = &Animations().coinNumPulse;
    pulse.playAutomatically = false;
    counter.Num = &pulse;
    counter.CoinNum = &num;
    return counter;
}

CoinRewardButton& BuildCoinRewardButton(SceneObject& parent, Vec2 position) {
    ButtonLook look;
    look.face = kOrange;
    look.icon = "ui_coin";
    look.fontSize = 38.f;
    engine::Button& button = AddKeyButton(parent, "BtnCoinReward", "coin.bonus_button", look);
    button.Transform().Place({0.5f, 0.5f}, position, {440.f, 110.f});
    CoinRewardButton& opener = button.Object().AddComponent<CoinRewardButton>();
    // The listener keeps a reference, so the opener must live as long as the button; both sit on
    // the same object.
    button.onClick.AddListener([&opener] { opener.OnClickCoinReward(); });
    return opener;
}

UIBanner& BuildBanner() {
    SceneObject::Create("BannerAd").AddComponent<BannerAd>();

    SceneObject& canvasObject = SceneObject::Create("BannerCanvas");
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = kBannerSortingOrder;
    UIBanner& banner = canvasObject.AddComponent<UIBanner>();
    SceneObject& area = SceneObject::Create("Banner", &canvasObject);
    engine::RectTransform& rect = area.Transform();
    // Stretched along the bottom edge, pivot at its centre; UIBanner sets the height and lifts it by half.
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 0.f};
    rect.pivot = {0.5f, 0.5f};
    // With the anchors spread over the full width, a width delta of 0 means as wide as the canvas.
    rect.sizeDelta = {0.f, 50.f};
    rect.anchoredPosition = {0.f, 25.f};
    auto& strip = area.AddComponent<engine::Image>();
    strip.color = Color::Hex(0x1B2238, 0.08f);  // the reserved strip, faint until an advert fills it
    // The strip must not take taps meant for the screens under it.
    strip.raycastTarget = false;
    banner.BannerCanvas = &canvasObject;
    banner.Banner = &rect;
    return banner;
}

}  // namespace app::game
