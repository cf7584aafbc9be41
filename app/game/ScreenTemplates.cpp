/*
 * Builds the win, fail, pause and quit screens as object trees and connects each to the component
 * that runs it. The win and fail screens share a dim, card, shadow, sound and face from common
 * helpers; the other two lay out their own. A builder creates the parts, stores pointers to them
 * in the screen component, and sends button clicks and the back action to that component. Those
 * pointers and captured references hold only while the tree stands, so a part the component uses
 * must not be destroyed on its own.
 */
#include "app/game/ScreenTemplates.h"

#include <array>

#include "app/game/Animations.h"
#include "app/game/CoinBuilders.h"
#include "app/game/Effects.h"
#include "app/game/SettingsBuilder.h"
#include "app/game/SkinBuilders.h"
#include "app/game/Style.h"
#include "device/PlaySoundOnStart.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BackAction.h"
#include "ui/CountdownDisplay.h"
#include "ui/FailScreen.h"
#include "ui/PausedScreen.h"
#include "ui/QuitConfirm.h"
#include "ui/SuccScreen.h"
#include "ui/UIManager.h"
#include "ui/VideoButton.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

// With its centre at 650, a card 880 high reaches from 210 to 1090 on the canvas.
constexpr Vec2 kCardSize{620.f, 880.f};
constexpr float kCardCentreY = 650.f;
constexpr float kFaceSize = 180.f;

// The first name is the face BuildFace puts up at the start; the whole list goes to the screen as
// its choice of faces.
constexpr std::array<const char*, 4> kHappyFaces{"ui_face_grin", "ui_face_star_struck", "ui_face_party",
                                                 "ui_face_heart_eyes"};
constexpr std::array<const char*, 4> kSadFaces{"ui_face_crying", "ui_face_worried", "ui_face_surprised",
                                               "ui_face_frown"};

// Places an object at a point of the card (card units from its bottom-left corner).
void At(SceneObject& object, Vec2 point, Vec2 size) {
    // The corner is that of whichever parent the object has: on a card these are card units, on a
    // stretched root they are canvas units.
    object.Transform().Place({0.f, 0.f}, point, size);
}
void At(engine::Component& part, Vec2 point, Vec2 size) {
    At(part.Object(), point, size);
}

// The screen's root with a dim overlay that takes every touch, and a white card popping in on it.
SceneObject& BuildOverlay(SceneObject* parent, const char* name, SceneObject*& card, const char* sound) {
    SceneObject& root = SceneObject::Create(name, parent);
    root.Transform().Stretch();
    engine::Image& dim = AddImage(root, "TouchMask", nullptr, kDim, true);
    dim.Transform().Stretch();
    SceneObject& shadow = AddImage(root, "CardShadow", ShapeSprite(Shape::Card), kShadow).Object();
    shadow.Transform().Place({0.5f, 0.f}, {0.f, kCardCentreY - 10.f}, kCardSize);
    // The card goes back through the `card` reference while the root is the return value, since
    // callers hang their contents on the one and their components on the other.
    card = &AddImage(root, "Card", ShapeSprite(Shape::Card), Color::White()).Object();
    card->Transform().Place({0.5f, 0.f}, {0.f, kCardCentreY}, kCardSize);
    AddEntrance(*card);
    root.AddComponent<PlaySoundOnStart>().clip = sound;
    return root;
}

// A picture that cannot be found is left out, so the list may be shorter than four, or empty, but
// holds no null entries. The order of the names is kept.
std::vector<const engine::Sprite*> Faces(const std::array<const char*, 4>& names) {
    std::vector<const engine::Sprite*> faces;
    for (const char* name : names)
        if (const engine::Sprite* face = Picture(name)) faces.push_back(face);
    return faces;
}

// The face on its disc, and on the disc's edge a badge with a shape saying the verdict (a tick or a cross),
// so that the screen does not tell a win from a loss by its colours alone.
engine::Image& BuildFace(SceneObject& card, const std::array<const char*, 4>& names, const char* verdict) {
    SceneObject& disc = AddImage(card, "FaceDisc", ShapeSprite(Shape::Circle), Color::White()).Object();
    // Centred on the card's top edge, so half of it stands above the card. The disc is 216 across
    // against the face's 180, which leaves a white rim of 18.
    At(disc, {kCardSize.x * 0.5f, kCardSize.y}, {kFaceSize + 36.f, kFaceSize + 36.f});
    engine::Image& face = AddPicture(card, "Emoji", names[0], kFaceSize);
    At(face, {kCardSize.x * 0.5f, kCardSize.y}, {kFaceSize, kFaceSize});
    constexpr float kBadge = 76.f;
    // Comes to (400, 811.6): 90 right of and 68.4 below the face's centre, some 113 away, so the
    // badge sits across the rim of the disc, whose radius is 108.
    const Vec2 badgeAt{kCardSize.x * 0.5f + kFaceSize * 0.5f, kCardSize.y - kFaceSize * 0.38f};
    engine::Image& badge = AddImage(card, "Verdict", ShapeSprite(Shape::Circle), kTrack);
    At(badge, badgeAt, {kBadge, kBadge});
    AddPicture(badge.Object(), "Mark", verdict, kBadge * 0.7f);
    return face;
}

// Sparkles around the title icon, shown once when the title moves up.
SceneObject& BuildTitleUpBurst(SceneObject& card, Vec2 centre) {
    SceneObject& burst = SceneObject::Create("Part", &card);
    At(burst, centre, {220.f, 220.f});
    // Invisible as well as inactive at first, so activating the burst does not by itself flash the
    // sparks at full strength.
    burst.AddComponent<engine::CanvasGroup>().alpha = 0.f;
    burst.AddComponent<engine::ClipPlayer>().clip = &Animations().titleUp;
    constexpr std::array<Vec2, 6> kSpots{Vec2{-95.f, 60.f},  Vec2{95.f, 70.f}, Vec2{-110.f, -40.f},
                                         Vec2{110.f, -50.f}, Vec2{0.f, 110.f}, Vec2{0.f, -105.f}};
    // Even spots get sparkles and odd ones stars. The first four, at the sides, are 56 in size;
    // the last two, above and below, are 44.
    for (size_t i = 0; i < kSpots.size(); ++i) {
        engine::Image& spark = AddPicture(burst, "Spark" + std::to_string(i),
                                          i % 2 == 0 ? "ui_sparkles" : "star", i < 4 ? 56.f : 44.f);
        spark.Transform().anchoredPosition = kSpots[i];
    }
    burst.SetActive(false);
    return burst;
}

}  // namespace

SceneObject& BuildSuccessScreen(SceneObject* parent) {
    // Filled in by BuildOverlay, and so valid only after that call.
    SceneObject* card = nullptr;
    SceneObject& root = BuildOverlay(parent, "SuccScreen", card, "Success");
    auto& screen = root.AddComponent<SuccScreen>();

    screen.Emoji = &BuildFace(*card, kHappyFaces, "ui_check");
    screen.EmojiSprites = Faces(kHappyFaces);
    At(AddCaption(*card, "Heading", "succ.title", 48.f, kInk, true), {310.f, 720.f}, {600.f, 80.f});

    constexpr Vec2 kIconAt{190.f, 592.f};
    screen.Part = &BuildTitleUpBurst(*card, kIconAt);
    // The picture here, like the "grade.baby" name beside it, is only a starting value; the screen
    // gets pointers to both so that it can replace them.
    engine::Image& icon = AddPicture(*card, "icon", "baby", 112.f);
    At(icon, kIconAt, {112.f, 112.f});
    screen.icon = &icon;
    engine::Text& name = AddCaption(*card, "Name", "grade.baby", 60.f, kInk, true);
    name.alignment = engine::TextAlign::Left;
    At(name, {410.f, 592.f}, {300.f, 90.f});
    screen.Name = &name;

    At(AddImage(*card, "Track", ShapeSprite(Shape::Pill), kTrack), {310.f, 462.f}, {520.f, 52.f});
    // Lies exactly over the track and is uncovered from the left by fillAmount: 0 shows only the
    // track, 0.5 would show 260 of the 520 units, and 1 the full bar. The percentage is added
    // afterwards so that it stays readable on top.
    engine::Image& bar = AddImage(*card, "jindu", ShapeSprite(Shape::Pill), kGold);
    At(bar, {310.f, 462.f}, {520.f, 52.f});
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = engine::Image::kOriginLeft;
    bar.fillAmount = 0.f;
    screen.jindu = &bar;
    engine::Text& percent = AddText(*card, "text", "0%", 36.f, kInk, true);
    At(percent, {310.f, 462.f}, {520.f, 52.f});
    screen.text = &percent;

    // The balance, and beside it, on a badge, what this level adds to it.
    // The balance is wide enough for the largest one there can be, on one line.
    At(AddPicture(*card, "Coin", "ui_coin", 72.f), {95.f, 352.f}, {72.f, 72.f});
    engine::Text& coins = AddText(*card, "CoinSum", "0", 44.f, kInk, true);
    coins.alignment = engine::TextAlign::Left;
    At(coins, {300.f, 352.f}, {330.f, 80.f});
    screen.CoinSum = &coins;
    engine::Image& badge = AddImage(*card, "PassRewardBadge", ShapeSprite(Shape::Pill), kGreen);
    At(badge, {540.f, 352.f}, {136.f, 72.f});
    // A child of the badge, so hiding the badge hides the amount with it.
    engine::Text& reward = AddText(badge.Object(), "PassReward", "+10", 44.f, Color::White(), true);
    reward.Transform().Stretch();
    screen.PassReward = &reward;
    // Once the coins are credited the badge goes, so the same reward is not shown both as still to
    // come and in the balance.
    screen.onCoinsCredited.Subscribe([&badge](int) { badge.Object().SetActive(false); });

    engine::Button& next =
        AddKeyButton(*card, "BtnNext", "succ.next", {kGreen, Color::White(), Shape::Pill, 56.f, {}, 0.f});
    At(next, {310.f, 110.f}, {460.f, 128.f});
    next.onClick.AddListener([&screen] { screen.ClickNextLevel(); });
    screen.BtnNext = &next.Object();
    // The credit floats up beside the game screen's coin counter, which the next level shows.
    screen.onCoinsCredited.Subscribe([](int credited) {
        // The win screen may stand without a game screen beneath it; then there is no counter to
        // float beside and the credit is not drawn.
        if (UIManager::Instance != nullptr && UIManager::Instance->Top != nullptr)
            ShowPlusCoins(*UIManager::Instance->Top, kGameCoinCounterAt + Vec2{85.f, -95.f}, credited);
    });
    // Back goes on as NEXT does, once.
    root.AddComponent<BackAction>().Answer = [&screen] {
        // An active NEXT button is the sign that going on is still possible. After that a back
        // press does nothing, yet is still answered with true, so it cannot start a second level
        // change.
        if (screen.BtnNext != nullptr && screen.BtnNext->ActiveSelf()) screen.ClickNextLevel();
        return true;
    };
    // Hung on the root, at its top left corner, and so outside the card and the card's entrance.
    BuildCoinUI(root, {0.f, 1.f}, {70.f, -70.f});
    BuildCoinRewardButton(*card, {0.f, -200.f});
    // The player's ride, there to be seen after every win.
    BuildRideBadge(*card, {90.f, 828.f}, 100.f);
    AddConfetti(*card, {310.f, 760.f});
    return root;
}

SceneObject& BuildFailScreen(SceneObject* parent) {
    SceneObject* card = nullptr;
    SceneObject& root = BuildOverlay(parent, "FailScreen", card, "Fail");
    auto& screen = root.AddComponent<FailScreen>();
    // Found by the name BuildOverlay gives it, so the two must be changed together.
    screen.TouchMask = root.Find("TouchMask");
    // A failure shakes the camera, which slides the canvas under it: the dim reaches past every edge by as
    // much, so that no undimmed strip shows.
    const float reach = ShakeReach();
    // Negative insets push the edges outward: a reach of 20, for example, would make the dim 40
    // wider and 40 higher than its root.
    screen.TouchMask->Transform().Stretch(-reach, -reach, -reach, -reach);

    screen.Emoji = &BuildFace(*card, kSadFaces, "ui_close");
    screen.EmojiSprites = Faces(kSadFaces);
    At(AddCaption(*card, "Heading", "fail.title", 60.f, kInk, true), {310.f, 730.f}, {580.f, 84.f});
    At(AddCaption(*card, "Reason", "fail.reason", 34.f, kSoftInk), {310.f, 668.f}, {580.f, 50.f});

    // The countdown: the animator's clip fires the screen's events; the display follows its time.
    SceneObject& countdown = SceneObject::Create("Countdown", card);
    At(countdown, {310.f, 500.f}, {200.f, 200.f});
    // The ring is made from three discs: the track, the orange fill swept round over it, and a
    // white disc inset by 22 that covers the middle. What stays visible is a band 22 wide around a
    // centre 156 across. The order of the calls is what stacks them.
    AddImage(countdown, "Track", ShapeSprite(Shape::Circle), kTrack).Transform().Stretch();
    engine::Image& ring = AddImage(countdown, "CountdownProgress", ShapeSprite(Shape::Circle), kOrange);
    ring.Transform().Stretch();
    ring.type = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    AddImage(countdown, "Inner", ShapeSprite(Shape::Circle), Color::White())
        .Transform()
        .Stretch(22.f, 22.f, 22.f, 22.f);
    engine::Text& number = AddText(countdown, "Number", "5", 84.f, kInk, true);
    number.Transform().Stretch();
    auto& animator = countdown.AddComponent<engine::Animator>();
    animator.SetController(&Animations().countdownController);
    // The display and the screen share the same animator, number and ring, so a change to how one
    // of them drives these parts affects the other.
    auto& display = countdown.AddComponent<CountdownDisplay>();
    display.animator = &animator;
    display.number = &number;
    display.ring = &ring;
    display.seconds = kCountdownSeconds;
    screen.CountdownAnim = &animator;
    screen.CountdownText = &number;
    screen.CountdownProgress = &ring;

    engine::Button& revive = AddKeyButton(*card, "BtnRevive", "fail.revive",
                                          {kPurple, Color::White(), Shape::Pill, 52.f, "ui_clapper", 68.f});
    At(revive, {310.f, 292.f}, {480.f, 128.f});
    // Sits on the revive button's own object and is given its shine, loading line and reward text
    // below. The click itself goes to the screen, which reaches this component through its
    // VideoButton field.
    auto& video = revive.Object().AddComponent<VideoButton>();
    video.Placement = AdPlacement::Revive;
    video.Button = &revive;
    SceneObject& shine = AddPicture(revive.Object(), "Shine", "ui_sparkles", 64.f).Object();
    shine.Transform().anchorMin = shine.Transform().anchorMax = {1.f, 1.f};
    shine.Transform().anchoredPosition = {-20.f, -12.f};
    shine.AddComponent<engine::ClipPlayer>().clip = &Animations().pulse;
    video.Shine = &shine;
    engine::Text& loading = AddCaption(revive.Object(), "Loading", "video.loading", 30.f, kSoftInk);
    // Hangs under the button rather than in it. The button's lower edge is at 292 - 64 = 228, so
    // the line covers 178 to 218 and stays clear of No thanks, whose top is at 160.
    loading.Transform().Place({0.5f, 0.f}, {0.f, -30.f}, {480.f, 40.f});
    video.Loading = &loading.Object();
    SceneObject& badge = AddImage(revive.Object(), "Badge", ShapeSprite(Shape::Pill), kGold).Object();
    badge.Transform().Place({0.f, 1.f}, {46.f, -6.f}, {84.f, 48.f});
    engine::Text& reward = AddText(badge, "NumText", "+1", 32.f, kInk, true);
    reward.Transform().Stretch();
    video.NumText = &reward;
    revive.onClick.AddListener([&screen] { screen.OnClickVideoRevive(); });
    screen.VideoButton = &video;

    engine::Button& noThanks =
        AddKeyButton(*card, "BtnNoThank", "common.no_thanks", {kTrack, kSoftInk, Shape::Pill, 40.f, {}, 0.f});
    At(noThanks, {310.f, 110.f}, {360.f, 100.f});
    noThanks.onClick.AddListener([&screen] { screen.OnClickNoThanks(); });
    screen.BtnNoThank = &noThanks.Object();
    // Hidden at first. The back action below tests this same flag, so keeping the button hidden
    // also keeps back from declining early.
    noThanks.Object().SetActive(false);
    // Back does what No thanks does, once it is offered and while the player has not chosen.
    root.AddComponent<BackAction>().Answer = [&screen] {
        if (screen.BtnNoThank->ActiveSelf() && !screen.m_break) screen.OnClickNoThanks();
        return true;
    };
    return root;
}

SceneObject& BuildPausedScreen(SceneObject* parent) {
    SceneObject& root = SceneObject::Create("PausedScreen", parent);
    root.Transform().Stretch();
    // The dim is on the root itself, not on a child as in the other screens, so a touch that hits
    // it lands on the object that carries PausedScreen.
    auto& dim = root.AddComponent<engine::Image>();
    dim.color = kDim;
    auto& paused = root.AddComponent<PausedScreen>();
    root.AddComponent<BackAction>().Answer = [&paused] {
        // Back removes the entire screen instead of hiding it, so nothing may keep a pointer to
        // its parts for the next pause.
        engine::Destroy(&paused.Object());
        return true;
    };
    At(AddPicture(root, "Icon", "ui_pause", 140.f), {360.f, 760.f}, {140.f, 140.f});
    At(AddCaption(root, "Title", "pause.title", 64.f, Color::White(), true), {360.f, 620.f}, {600.f, 90.f});
    At(AddCaption(root, "Hint", "pause.hint", 36.f, Color::White()), {360.f, 550.f}, {600.f, 56.f});
    // The two switches are centred 70 to either side of the title's x of 360; at 110 wide they
    // stand 30 apart.
    BuildSoundButton(root, {290.f, 420.f}, 110.f);
    BuildVibratorButton(root, {430.f, 420.f}, 110.f);
    return root;
}

SceneObject& BuildQuitConfirm(SceneObject* parent) {
    SceneObject& root = SceneObject::Create("QuitConfirm", parent);
    root.Transform().Stretch();
    AddImage(root, "TouchMask", nullptr, kDim, true).Transform().Stretch();
    // Smaller than the win and fail cards, so the points below are in its own units and x 280 is
    // its middle.
    constexpr Vec2 kSmallCard{560.f, 380.f};
    SceneObject& shadow = AddImage(root, "CardShadow", ShapeSprite(Shape::Card), kShadow).Object();
    shadow.Transform().Place({0.5f, 0.f}, {0.f, kCardCentreY - 10.f}, kSmallCard);
    SceneObject& card = AddImage(root, "Card", ShapeSprite(Shape::Card), Color::White()).Object();
    card.Transform().Place({0.5f, 0.f}, {0.f, kCardCentreY}, kSmallCard);
    AddEntrance(card);
    auto& question = root.AddComponent<QuitConfirm>();

    At(AddCaption(card, "Title", "quit.title", 48.f, kInk, true), {280.f, 300.f}, {540.f, 76.f});
    // Said only while it is true: a store that cannot write, or whose write failed, kept nothing for later.
    const bool saved = !engine::Runtime::Current().Prefs().SaveFailed();
    // Chosen once, when the question is built; a save that fails while it is open does not change
    // the line.
    At(AddCaption(card, "Message", saved ? "quit.saved" : "quit.not_saved", 32.f, kSoftInk), {280.f, 232.f},
       {500.f, 48.f});
    engine::Button& stay =
        AddKeyButton(card, "BtnStay", "quit.stay", {kGreen, Color::White(), Shape::Pill, 44.f, {}, 0.f});
    // Centred at 150 and 410 and 220 wide, the buttons cover 40 to 260 and 300 to 520, with 40 at
    // each side and between them.
    At(stay, {150.f, 96.f}, {220.f, 100.f});
    stay.onClick.AddListener([&question] { question.OnClickStay(); });
    engine::Button& quit =
        AddKeyButton(card, "BtnQuit", "quit.quit", {kTrack, kSoftInk, Shape::Pill, 44.f, {}, 0.f});
    At(quit, {410.f, 96.f}, {220.f, 100.f});
    quit.onClick.AddListener([&question] { question.OnClickQuit(); });
    // Back again keeps playing: a second press must not be what ends the game.
    root.AddComponent<BackAction>().Answer = [&question] {
        question.OnClickStay();
        return true;
    };
    return root;
}

}  // namespace app::game
