#include "app/game/GameScreenBuilder.h"

#include "app/game/Animations.h"
#include "app/game/Style.h"
#include "core/GamePlay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BackAction.h"
#include "ui/GameScreen.h"
#include "ui/HandMirror.h"
#include "ui/LevelTip.h"
#include "ui/SkipButton.h"

namespace app::game {
namespace {

using engine::SceneObject;

constexpr float kTopRowY = 1188.f;
constexpr float kBottomRowY = kBannerStrip + 24.f + 56.f;
constexpr float kRoundButton = 108.f;
constexpr float kFingerSize = 120.f;
// The bottom row: settings, hint, skip, shop.
// The hint button reaches to the skip button: room for the longest word of every language.
constexpr float kHintX = 290.f;
constexpr float kHintWidth = 270.f;
constexpr float kSkipX = 484.f;

engine::Image& AddFinger(SceneObject& parent) {
    engine::Image& finger = AddPicture(parent, "Finger", "ui_finger_up", kFingerSize);
    // The fingertip is the pivot, so that the animation's points are where the finger touches.
    finger.Transform().Place({0.f, 0.f}, {}, {kFingerSize, kFingerSize}, {0.42f, 0.96f});
    finger.raycastTarget = false;
    return finger;
}

// A finger that bobs over the middle of the board (the drag levels' guides).
SceneObject& BuildBobbingFinger(SceneObject& screen, const char* name) {
    SceneObject& guide = SceneObject::Create(name, &screen);
    guide.Transform().Place({0.f, 0.f}, {360.f, 560.f}, {kFingerSize, kFingerSize});
    engine::Image& finger = AddFinger(guide);
    finger.Transform().anchorMin = finger.Transform().anchorMax = {0.5f, 0.5f};
    guide.AddComponent<engine::ClipPlayer>().clip = &Animations().fingerBob;
    guide.SetActive(false);
    return guide;
}

}  // namespace

GameScreen& BuildGameScreen(SceneObject& canvas) {
    SceneObject& object = SceneObject::Create("GameScreen", &canvas);
    object.Transform().Stretch();
    auto& screen = object.AddComponent<GameScreen>();

    engine::Button& back =
        AddButton(object, "BtnBack", "", {Color::White(), kInk, Shape::Round, 40.f, "ui_back", 60.f});
    back.Transform().Place({0.f, 0.f}, {92.f, kTopRowY}, {kRoundButton, kRoundButton});
    back.onClick.AddListener([&screen] { screen.OnClickBack(); });
    object.AddComponent<BackAction>().Answer = [&screen] {
        screen.OnClickBack();
        return true;
    };

    engine::Text& caption = AddCaption(object, "LevelText", "game.level", 60.f, kInk, true, {"1"});
    caption.Transform().Place({0.f, 0.f}, {360.f, kTopRowY}, {420.f, 96.f});
    screen.LevelText = &caption;

    engine::Button& reset =
        AddButton(object, "BtnReset", "", {Color::White(), kInk, Shape::Round, 40.f, "ui_reset", 64.f});
    reset.Transform().Place({0.f, 0.f}, {628.f, kTopRowY}, {kRoundButton, kRoundButton});
    reset.onClick.AddListener([&screen] { screen.OnClickResetButton(); });
    auto& resetAnimator = reset.Object().AddComponent<engine::Animator>();
    resetAnimator.SetController(&Animations().resetController);
    screen.BtnResset = &resetAnimator;

    engine::Text& hint = AddCaption(object, "Tip", "tip.line", 24.f, kSoftInk);
    // Left of the coin counter and below the top row's button shadows, right of its speak button: a long
    // tip wraps onto two lines inside this rect rather than running under any of them, larger text too; its
    // foot stays above the drag levels' question panel and tray.
    hint.Transform().Place({0.f, 0.f}, {274.f, 1089.f}, {344.f, 76.f});
    LevelTip& tip = hint.Object().AddComponent<LevelTip>();
    tip.text = &hint;
    engine::Button& speak =
        AddButton(object, "BtnSpeak", "", {Color::White(), kInk, Shape::Round, 40.f, "ui_speak", 44.f});
    speak.Transform().Place({0.f, 0.f}, {52.f, 1084.f}, {96.f, 96.f});
    speak.onClick.AddListener([&tip] { tip.OnClickSpeak(); });

    engine::Button& settings =
        AddButton(object, "BtnSetting", "", {Color::White(), kInk, Shape::Round, 40.f, "ui_gear", 64.f});
    settings.Transform().Place({0.f, 0.f}, {92.f, kBottomRowY}, {kRoundButton, kRoundButton});
    // The bottom row changes sides for a left-handed player.
    HandMirror::Add(settings.Object());
    settings.onClick.AddListener([&screen] { screen.OnClickSetting(); });

    engine::Button& hintButton =
        AddKeyButton(object, "Hint", "game.hint", {kGold, kInk, Shape::Pill, 44.f, "light_bulb", 60.f});
    hintButton.Transform().Place({0.f, 0.f}, {kHintX, kBottomRowY}, {kHintWidth, kRoundButton});
    HandMirror::Add(hintButton.Object());
    // The hint guide starts its hints itself; a scene without one says so.
    hintButton.onClick.AddListener([] {
        if (GamePlay::Instance == nullptr || GamePlay::Instance->hint == nullptr)
            engine::Log::Info("no hint guide (UIHint) in this scene; no hint shown");
    });
    screen.Hint = &hintButton.Object();

    // Skip the level for a rewarded video: purple like every video offer, shown only while one is ready.
    engine::Button& skip =
        AddButton(object, "BtnSkip", "", {kPurple, Color::White(), Shape::Round, 40.f, "ui_skip", 60.f});
    skip.Transform().Place({0.f, 0.f}, {kSkipX, kBottomRowY}, {kRoundButton, kRoundButton});
    HandMirror::Add(skip.Object());
    auto& skipper = object.AddComponent<SkipButton>();
    skipper.Button = &skip.Object();
    skipper.EnableSkip = true;
    skip.onClick.AddListener([&screen, &skipper] {
        screen.OnClickSkip();
        skipper.OnClickSkip();
    });
    skip.Object().SetActive(false);

    engine::Button& shop =
        AddButton(object, "BtnShop", "", {Color::White(), kInk, Shape::Round, 40.f, "ui_cart", 64.f});
    shop.Transform().Place({0.f, 0.f}, {628.f, kBottomRowY}, {kRoundButton, kRoundButton});
    HandMirror::Add(shop.Object());
    shop.onClick.AddListener([&screen] { screen.OnClickSkin(); });

    // The level-1 guide covers the canvas, so that its clips place the finger in canvas units.
    SceneObject& guide = SceneObject::Create("Guidefin", &object);
    guide.Transform().Stretch();
    AddFinger(guide);
    auto& guideAnimator = guide.AddComponent<engine::Animator>();
    guideAnimator.SetController(&Animations().guideController);
    screen.Guidefin = &guide;
    guide.SetActive(false);
    screen.Guidefin1 = &BuildBobbingFinger(object, "Guidefin1");
    screen.Guidefin2 = &BuildBobbingFinger(object, "Guidefin2");
    return screen;
}

}  // namespace app::game
