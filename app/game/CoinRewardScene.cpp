/*
 * Builds the coin reward popup in code and wires it to its CoinReward component. The three
 * animator controllers cover the opening, the pulse of the reward and the throw of the coins; clip
 * events go by name to messages registered here, which call back into CoinReward or CoinFly. When
 * CoinFly reports that the flight is over, CoinReward is told through its CoinFlyEnd. The canvas's
 * children are created from back to front, and that order decides what covers what, so steps of
 * the scene builder can't be swapped freely.
 */
#include "app/game/CoinRewardScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/game/CoinBuilders.h"
#include "app/game/Effects.h"
#include "app/game/Style.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BackAction.h"
#include "ui/CoinFly.h"
#include "ui/CoinReward.h"
#include "ui/CoinUI.h"

namespace app::game {
namespace {

using engine::AnimProperty;
using engine::SceneObject;
using engine::Vec2;

constexpr int kSortingOrder = 20;  // over the main scene's canvas
constexpr int kCoinPictures = 10;
constexpr float kThrowLength = 0.5f;
// The coins arrive at 0.35 s and the clip ends at 0.5 s, so they hover for 0.15 s. Keep this below
// kThrowLength.
constexpr float kThrowSpread = 0.35f;  // the coins are out by then and hover until the launch
constexpr Color kPanel = Color::Hex(0xFFF8EC);
constexpr Color kRewardText = Color::Hex(0xE08A00);
constexpr Color kQuietButton = Color::Hex(0xE6E1D8);

// Where the throw leaves each coin: two rings around the reward.
Vec2 ScatterPoint(int i) {
    // Even coins go to the outer ring and odd ones to the inner, so neighbours don't overlap.
    const float ring = i % 2 == 0 ? 170.f : 110.f;
    // Ten coins are 36 degrees apart, turned by 0.3 radians. Coin 0 lands at about (162, 50).
    const float angle = static_cast<float>(i) * (2.f * std::numbers::pi_v<float> / kCoinPictures) + 0.3f;
    return {std::cos(angle) * ring, std::sin(angle) * ring};
}

// The controller is given the clip's address, so the clip is a static too and is built first. Both
// are made on the first call and shared by later popups. The other two controllers follow the same
// pattern.
const engine::AnimatorController& OpenController() {
    static const engine::AnimationClip open = [] {
        engine::AnimationClip c("CoinRewardOpen", 0.35f);
        // The panel grows from 0.6 to slightly too large, then settles at 1. The empty path means
        // the animator's own object.
        c.Key("", AnimProperty::Scale, 0.f, 0.6f).Key("", AnimProperty::Scale, 0.22f, 1.05f);
        c.Key("", AnimProperty::Scale, 0.35f, 1.f);
        c.Key("", AnimProperty::CanvasGroupAlpha, 0.f, 0.f)
            .Key("", AnimProperty::CanvasGroupAlpha, 0.15f, 1.f);
        // Fires on the clip's last key, when the panel has its final size. The name must match the
        // message registered in BuildPanel.
        c.Event(0.35f, "OnOpenAnimFinish");
        return c;
    }();
    static const engine::AnimatorController controller = [] {
        engine::AnimatorController built;
        built.name = "CoinRewardOpen";
        built.AddState("Open", &open);
        return built;
    }();
    return controller;
}

const engine::AnimatorController& RewardController() {
    static const engine::AnimationClip get = [] {
        engine::AnimationClip c("CoinRewardGet", 0.4f);
        // Starts and ends at scale 1, so the pulse joins the resting size without a jump.
        c.Key("", AnimProperty::Scale, 0.f, 1.f).Key("", AnimProperty::Scale, 0.15f, 1.3f);
        c.Key("", AnimProperty::Scale, 0.4f, 1.f);
        return c;
    }();
    static const engine::AnimatorController controller = [] {
        engine::AnimatorController built;
        built.name = "CoinRewardReward";
        // Idle has no clip, so the reward stays still while in it.
        built.AddState("Idle", nullptr).AddState("Get", &get);
        return built;
    }();
    return controller;
}

const engine::AnimatorController& ThrowController() {
    static const engine::AnimationClip fly = [] {
        engine::AnimationClip c("CoinFly", kThrowLength);
        for (int i = 0; i < kCoinPictures; ++i) {
            // Must match the names BuildFlyIn gives the coins, or the keys have no object to move.
            const std::string path = "Coin" + std::to_string(i);
            const Vec2 to = ScatterPoint(i);
            c.Key(path, AnimProperty::AnchoredPositionX, 0.f, 0.f);
            c.Key(path, AnimProperty::AnchoredPositionX, kThrowSpread, to.x);
            c.Key(path, AnimProperty::AnchoredPositionY, 0.f, 0.f);
            c.Key(path, AnimProperty::AnchoredPositionY, kThrowSpread, to.y);
            c.Key(path, AnimProperty::Scale, 0.f, 0.3f).Key(path, AnimProperty::Scale, kThrowSpread, 1.f);
            c.Key(path, AnimProperty::GraphicAlpha, 0.f, 1.f);
        }
        // Comes at the end of the hover, not on arrival; BuildFlyIn passes it on to CoinFly.
        c.Event(kThrowLength, "OnCoinFlyAnimEnd");
        return c;
    }();
    static const engine::AnimatorController controller = [] {
        engine::AnimatorController built;
        built.name = "CoinFly";
        built.AddState("Idle", nullptr).AddState("CoinFly", &fly);
        return built;
    }();
    return controller;
}

engine::Text& AddPlacedText(SceneObject& parent, std::string name, std::string text, float size, Color color,
                            Vec2 position, Vec2 box) {
    engine::Text& label = AddText(parent, std::move(name), std::move(text), size, color, true);
    label.Transform().Place({0.5f, 0.5f}, position, box);
    return label;
}

void BuildPanel(SceneObject& canvas, CoinReward& reward) {
    SceneObject& panel = SceneObject::Create("Panel", &canvas);
    panel.Transform().Place({0.5f, 0.5f}, {0.f, 20.f}, {600.f, 820.f});
    AddImage(panel, "Back", ShapeSprite(Shape::Card), kPanel).Transform().Stretch();
    // The opening clip fades the whole panel through this group's alpha.
    panel.AddComponent<engine::CanvasGroup>();
    auto& open = panel.AddComponent<engine::Animator>();
    open.SetController(&OpenController());
    open.RegisterMessage("OnOpenAnimFinish", [&reward] { reward.OnOpenAnimFinish(); });
    reward.ScreenAnim = &open;

    reward.LevelText = &AddPlacedText(panel, "LevelText", "", 60.f, kInk, {0.f, 330.f}, {520.f, 80.f});
    engine::SetTextKey(*reward.LevelText, "coin.level", {"1"});
    engine::Text& subtitle =
        AddPlacedText(panel, "Subtitle", "", 40.f, kSoftInk, {0.f, 262.f}, {520.f, 56.f});
    engine::SetTextKey(subtitle, "coin.subtitle");

    // Glow, coin and amount share this parent, so that the pulse scales them together.
    SceneObject& rewardObject = SceneObject::Create("Reward", &panel);
    rewardObject.Transform().Place({0.5f, 0.5f}, {0.f, 70.f}, {280.f, 280.f});
    auto& rewardAnim = rewardObject.AddComponent<engine::Animator>();
    rewardAnim.SetController(&RewardController());
    reward.Anim = &rewardAnim;
    AddImage(rewardObject, "Glow", ShapeSprite(Shape::Circle), Color::Hex(0xFFE08A, 0.75f))
        .Transform()
        .Place({0.5f, 0.5f}, {0.f, 30.f}, {230.f, 230.f});
    engine::Image& bigCoin = AddImage(rewardObject, "Coin", CoinSprite(), Color::White());
    bigCoin.preserveAspect = true;
    // White leaves a picture's colours as they are; the fallback disc gets its gold here.
    if (bigCoin.sprite->shape != engine::SpriteShape::Picture) bigCoin.color = kGold;
    bigCoin.Transform().Place({0.5f, 0.5f}, {0.f, 30.f}, {150.f, 150.f});
    reward.CoinText =
        &AddPlacedText(rewardObject, "CoinText", "+0", 64.f, kRewardText, {0.f, -115.f}, {300.f, 88.f});

    ButtonLook getLook;
    getLook.face = kGreen;
    getLook.icon = "ui_clapper";
    getLook.fontSize = 48.f;
    engine::Button& get = AddKeyButton(panel, "BtnGet", "coin.get", getLook);
    get.Transform().Place({0.5f, 0.5f}, {0.f, -175.f}, {440.f, 120.f});
    get.onClick.AddListener([&reward] { reward.OnClickGet(); });

    ButtonLook quietLook;
    quietLook.face = kQuietButton;
    quietLook.labelColor = kSoftInk;
    quietLook.fontSize = 36.f;
    engine::Button& noThanks = AddKeyButton(panel, "BtnNoThank", "common.no_thanks", quietLook);
    noThanks.Transform().Place({0.5f, 0.5f}, {0.f, -310.f}, {320.f, 96.f});
    noThanks.onClick.AddListener([&reward] { reward.OnClickNoThank(); });
    // The object, not the button, is kept: the Back handler reads its active state to learn
    // whether No thanks is on offer.
    reward.BtnNoThank = &noThanks.Object();
}

void BuildFlyIn(SceneObject& canvas, CoinReward& reward, CoinUI& counter) {
    SceneObject& flyObject = SceneObject::Create("CoinFly", &canvas);
    // Sits on the big coin's centre, so the throw bursts out of it: panel 20 + reward 70 + coin 30
    // = 120. Moving any of those means changing this too.
    flyObject.Transform().Place({0.5f, 0.5f}, {0.f, 120.f}, {0.f, 0.f});
    auto& throwAnim = flyObject.AddComponent<engine::Animator>();
    throwAnim.SetController(&ThrowController());
    CoinFly& fly = flyObject.AddComponent<CoinFly>();
    throwAnim.RegisterMessage("OnCoinFlyAnimEnd", [&fly] { fly.OnCoinFlyAnimEnd(); });
    fly.FlyCoinsAnim = &throwAnim;
    // The flight's target: the counter's pivot is the centre of its icon.
    fly.m_coinui = &counter.Object();
    fly.onCoinFlyEnd.Subscribe([&reward] { reward.CoinFlyEnd(); });
    reward.CoinFly = &fly;
    for (int i = 0; i < kCoinPictures; ++i) {
        engine::Image& coin = AddImage(flyObject, "Coin" + std::to_string(i), CoinSprite(), Color::White());
        coin.preserveAspect = true;
        if (coin.sprite->shape != engine::SpriteShape::Picture) coin.color = kGold;
        coin.Transform().Place({0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f});
        AddCoinSparkles(coin.Object());
        // Hidden at first, or all ten would lie in a pile over the reward before the throw.
        coin.Object().SetActive(false);
    }
}

}  // namespace

void BuildCoinRewardScene(engine::Scene& /*scene*/) {
    SceneObject& canvas = SceneObject::Create("CoinRewardCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    canvas.AddComponent<engine::GraphicRaycaster>();
    // Added before the parts are built, because the builders below fill its pointers and capture
    // it in their listeners.
    CoinReward& reward = canvas.AddComponent<CoinReward>();

    // The backdrop catches every tap outside the panel, so nothing below reacts.
    AddImage(canvas, "Dim", nullptr, kDim, true).Transform().Stretch();
    BuildPanel(canvas, reward);
    // Hung from the top edge with the icon 70 left of the middle, so the pill spans from -110 to
    // 140 around it.
    CoinUI& counter = BuildCoinUI(canvas, {0.5f, 1.f}, {-70.f, -90.f});
    reward.CoinUI = &counter;

    // Over the panel, so that it blocks the buttons while coins fly; the coins draw over it.
    SceneObject& mask = AddImage(canvas, "TouchMask", nullptr, Color::Clear(), true).Object();
    // Clear but still a raycast target, it covers the whole canvas, counter included.
    mask.Transform().Stretch();
    reward.TouchMask = &mask;
    BuildFlyIn(canvas, reward, counter);
    // Back does what No thanks does, once it is offered and before a grant has started.
    canvas.AddComponent<BackAction>().Answer = [&reward] {
        // BtnNoThank is checked for null before its state is read, and a running grant makes Back
        // do nothing.
        if (reward.BtnNoThank != nullptr && reward.BtnNoThank->ActiveSelf() && !reward.IsGranting())
            reward.OnClickNoThank();
        // True also when the press was ignored, so the caller gets the same answer either way.
        return true;
    };
}

void RegisterCoinRewardScene(engine::SceneManager& scenes) {
    scenes.RegisterScene(kCoinRewardSceneName, BuildCoinRewardScene);
}

}  // namespace app::game
