/*
 * Builds the hall, the level-choosing screen with its title row, ride button, chips, level list
 * and play button, and keeps it current while it is shown. BuildHall creates the widgets and hands
 * the presenter pointers to those that change, so it has to run before the presenter has anything
 * to show. From then on LateUpdate watches the flow's state, and on entry to the hall Refresh
 * rewrites the captions and scrolls to the player's level. Drags and Refresh both go through
 * ScrollBy, which clamps the shared scroll position, counted in rows, and has Layout place a small
 * pool of recycled level buttons.
 */
#include "app/game/Hall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game/Animations.h"
#include "app/game/PokerScene.h"
#include "app/game/SettingsBuilder.h"
#include "app/game/SkinBuilders.h"
#include "app/game/Style.h"
#include "app/game/YardScene.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BackAction.h"
#include "ui/GradeMan.h"
#include "ui/HandMirror.h"
#include "ui/LevelItem.h"
#include "ui/MainScreen.h"
#include "ui/SuccScreen.h"
#include "ui/UIManager.h"

namespace app::game {
namespace {

using engine::SceneObject;

constexpr int kColumns = 4;
constexpr float kItemSize = 128.f;
// Distance between the starts of neighbouring items, across and down: 152 leaves a gap of 24
// between items of 128, and makes the list 4 * 128 + 3 * 24 = 584 wide.
constexpr float kPitch = 152.f;
constexpr float kListWidth = kColumns * kItemSize + (kColumns - 1) * (kPitch - kItemSize);
// A little over four rows: the fifth peeks out under the bottom mask, so the list looks scrollable.
constexpr float kViewHeight = 700.f;
// Measured from the canvas bottom: the view spans 960 down to 260, and with the edge masks 1004
// down to 216. That just fits between the chips, whose lower edge is at 1010, and the play button,
// whose top is at 214.
constexpr float kViewTop = 960.f;
constexpr float kEdgeFade = 44.f;  // items may stick out of the view this far, under the edge masks
// Rows that can be in view at once, partly under the edge masks: the recycled buttons.
constexpr int kPoolRows = static_cast<int>((kViewHeight + 2.f * kEdgeFade) / kPitch) + 2;
// The backdrop's gradient and the edge masks both take their colours from this pair; a mask of
// another colour would show as a stripe.
constexpr Color kHallTop = Color::Hex(0xC3DCFF);
constexpr Color kHallBottom = Color::Hex(0xFFE2C4);

// The backdrop's colour at height y from the canvas bottom: the top colour at kCanvasHeight, the
// bottom colour at 0.
Color HallColourAt(float y) {
    return engine::Lerp(kHallTop, kHallBottom, 1.f - y / kCanvasHeight);
}

// Builds one pooled level button with a child for each of its three states: passed, current and
// locked. The caption is added after them so that it draws over whichever plate is shown. The
// level given here is just the first one the button stands for; Layout hands it others as the list
// scrolls.
LevelItem& BuildItem(SceneObject& content, int level, engine::Button*& button) {
    SceneObject& object = SceneObject::Create("Level" + std::to_string(level), &content);
    object.Transform().Place({0.f, 1.f}, {}, {kItemSize, kItemSize});
    // Opposite insets of -7 and 7 shift the shadow by 7 units without changing its size.
    const engine::Sprite* round = ShapeSprite(Shape::Round);
    AddImage(object, "Shadow", round, kShadow).Transform().Stretch(0.f, -7.f, 0.f, 7.f);
    auto& hit = object.AddComponent<engine::Image>();
    hit.color = Color::Clear();

    SceneObject& passed = AddImage(object, "UnlockStatus", round, kGreen).Object();
    passed.Transform().Stretch();
    engine::Image& check = AddPicture(passed, "Check", "ui_check", 40.f);
    check.Transform().anchorMin = check.Transform().anchorMax = {1.f, 0.f};
    check.Transform().anchoredPosition = {-22.f, 22.f};

    SceneObject& current = SceneObject::Create("NewStatus", &object);
    current.Transform().Stretch();
    engine::Image& halo = AddImage(current, "Halo", round, kOrange.WithAlpha(0.25f));
    halo.Transform().Stretch(-10.f, -10.f, -10.f, -10.f);
    halo.Object().AddComponent<engine::ClipPlayer>().clip = &Animations().pulse;
    AddImage(current, "Plate", round, kOrange).Transform().Stretch();

    SceneObject& locked = AddImage(object, "LockStatus", round, kLockedPlate).Object();
    locked.Transform().Stretch();
    engine::Image& lock = AddPicture(locked, "Lock", "lock", 40.f);
    lock.Transform().anchorMin = lock.Transform().anchorMax = {1.f, 0.f};
    lock.Transform().anchoredPosition = {-22.f, 22.f};

    engine::Text& caption = AddText(object, "LevelText", std::to_string(level), 48.f, Color::White(), true);
    caption.Transform().Stretch();

    auto& item = object.AddComponent<LevelItem>();
    item.LevelTextColorUnlock = Color::White();
    item.LevelTextColorLock = kLockedInk;
    item.LevelText = &caption;
    item.UnlockStatus = &passed;
    item.NewStatus = &current;
    item.LockStatus = &locked;
    item.m_level = level;
    button = &object.AddComponent<engine::Button>();
    button->targetGraphic = &hit;
    // Goes through the item instead of capturing `level`: the button is recycled for other levels,
    // so a captured number would go stale after a scroll.
    button->onClick.AddListener([&item] { item.OnClick(); });
    return item;
}

// Masks the list's edge: opaque bands of the hall's own colours over the items sticking out of the view,
// so that they look cut off at the edge.
void AddEdge(SceneObject& parent, const char* name, float edgeY, bool top) {
    // Top and bottom differ only in the direction the bands grow from edgeY: upwards from 960 or
    // downwards from 260.
    SceneObject& edge = SceneObject::Create(name, &parent);
    edge.Transform().Stretch();
    const float outward = top ? 1.f : -1.f;
    constexpr int kMaskBands = 4;
    auto band = [&edge](int index, float from, float to, float alpha) {
        // For the bottom edge `to` lies below `from`, so the two are sorted before they become a
        // position and a height.
        const float low = std::min(from, to), high = std::max(from, to);
        engine::Image& image = AddImage(edge, "Band" + std::to_string(index), nullptr,
                                        HallColourAt((low + high) * 0.5f).WithAlpha(alpha));
        // Each band is drawn half a unit past both ends, so neighbours overlap and no item shows
        // through a seam: the first top band, 960 to 971, covers 959.5 to 971.5.
        image.Transform().Place({0.f, 0.f}, {0.f, low - 0.5f}, {kCanvasWidth, high - low + 1.f}, {0.f, 0.f});
    };
    int index = 0;
    // Four steps of 11 units make up the 44 that items may stick out. Each band takes one flat
    // colour, that of its middle, so thinner bands follow the gradient more closely.
    const float maskStep = kEdgeFade / kMaskBands;
    for (int i = 0; i < kMaskBands; ++i, ++index)
        band(index, edgeY + outward * maskStep * static_cast<float>(i),
             edgeY + outward * maskStep * (i + 1.f), 1.f);
}

// A pill centred on x with a picture at its left and a caption beside it. Hands back the icon and
// label through the reference parameters, as the presenter fills them in later; the label starts
// empty.
SceneObject& BuildChip(SceneObject& parent, const char* name, float x, engine::Image*& icon,
                       engine::Text*& label, std::string_view picture) {
    SceneObject& chip =
        AddImage(parent, name, ShapeSprite(Shape::Pill), Color::White().WithAlpha(0.85f)).Object();
    chip.Transform().Place({0.f, 0.f}, {x, 1042.f}, {320.f, 64.f});
    icon = &AddPicture(chip, "Icon", picture, 52.f);
    icon->Transform().anchorMin = icon->Transform().anchorMax = {0.f, 0.5f};
    icon->Transform().anchoredPosition = {52.f, 0.f};
    label = &AddText(chip, "Label", "", 34.f, kInk, true);
    // The icon, 52 wide and centred at 52, ends at 78, so an inset of 88 leaves 10 units before
    // the text.
    label->Transform().Stretch(88.f, 0.f, 12.f, 0.f);
    label->alignment = engine::TextAlign::Left;
    return chip;
}

// The player's ride (the equipped car in its colour, the current skin on it) under the title; a tap opens
// the skin picker, titled after the button. The yard has the name "Garage" to itself.
void BuildRideButton(SceneObject& hall) {
    engine::Button& ride =
        AddKeyButton(hall, "BtnRide", "hall.ride", {Color::White(), kInk, Shape::Pill, 34.f, {}, 0.f});
    ride.Transform().Place({0.f, 0.f}, {360.f, 1126.f}, {280.f, 96.f});
    // Relies on AddKeyButton naming its caption child "Label". The wide left inset keeps the text
    // clear of the ride badge.
    ride.Object().Find("Label")->GetComponent<engine::Text>()->Transform().Stretch(100.f, 0.f, 16.f, 0.f);
    BuildRideBadge(ride.Object(), {58.f, 48.f}, 68.f);
    ride.onClick.AddListener([] {
        if (UIManager::Instance != nullptr) UIManager::Instance->ShowSkinPicker();
    });
}

#if PAIRLINK_HAS_PHYSICS
// The yard where the shop's cars drive.
void BuildYardButton(SceneObject& hall) {
    engine::Button& yard = AddKeyButton(hall, "BtnYard", "hall.garage",
                                        {kBlue, Color::White(), Shape::Pill, 26.f, "ui_garage", 32.f});
    // Spans 502 to 714 across, starting right beside the ride button, which ends at 500; widening
    // either one makes them overlap.
    yard.Transform().Place({0.f, 0.f}, {608.f, 1126.f}, {212.f, 96.f});
    yard.onClick.AddListener([] { OpenYardScene(engine::Runtime::Current().Scenes()); });
}
#endif

}  // namespace

// Refresh writes the balance on each entry to the hall; this connection covers the changes in
// between.
void HallPresenter::Start() {
    // The balance can change while the hall is shown (the debug panel's coins, a purchase).
    coinsChanged_ = GGame::Game::User().Coins.Connect([this](const int& coins) {
        if (coinLabel != nullptr) coinLabel->SetText(std::to_string(coins));
    });
}

// Acts only on a change between hall and not hall, so the work below runs once per entry and not
// every frame. The presenter has to keep updating while the hall is inactive, since this is what
// shows it again. Without a GamePlay instance the hall counts as left.
void HallPresenter::LateUpdate() {
    const GamePlay* flow = GamePlay::Instance;
    const bool inHall = flow != nullptr && flow->GameState == GameState::Hall;
    if (inHall == shown_) return;
    shown_ = inHall;
    if (hall != nullptr) hall->SetActive(inHall);
    if (!inHall) return;
    // Boards and level objects left over from play are switched off, not destroyed.
    for (engine::SceneObject* board : boards)
        if (board != nullptr) board->SetActive(false);
    if (levelParent != nullptr)
        for (size_t i = 0; i < levelParent->ChildCount(); ++i) levelParent->Child(i)->SetActive(false);
    Refresh();
}

// Brings everything that depends on the player's progress up to date. Zeroing each item's level
// makes Layout reset every button it places, even one that keeps its number, because that level
// may have gone from locked to current or passed.
void HallPresenter::Refresh() {
    const int levelNum = GGame::Game::User().LevelNum();
    // The player's level may have moved: every button shows its level afresh.
    for (LevelItem* item : items)
        if (item != nullptr) item->m_level = 0;
    if (playLabel != nullptr) engine::SetTextKey(*playLabel, "hall.play", {std::to_string(levelNum)});
    if (coinLabel != nullptr) coinLabel->SetText(std::to_string(GGame::Game::User().Coins.Value()));
    const GradeMan* grades = GamePlay::Instance != nullptr ? GamePlay::Instance->GradeMan : nullptr;
    if (grades != nullptr) {
        if (gradeLabel != nullptr)
            engine::SetTextKey(
                *gradeLabel, "hall.grade",
                {engine::KeyArg(grades->GradeKey(grades->Idx)), SuccScreen::PercentText(grades->NowGra)});
        if (gradeIcon != nullptr) gradeIcon->SetSprite(grades->Icon(grades->Idx));
    }
    // The current level's row second from the top, or as near as the list allows.
    const int shownLevel = std::clamp(levelNum, 1, std::max(1, levelCount));
    scroll_ = 0.f;
    // ScrollBy is relative, so starting from 0 makes this an absolute position. Level 10 is in row
    // (10 - 1) / 4 = 2, counted from 0, and scrolls by 1, which puts one row above it; levels 1 to
    // 4 give -1, clamped to 0.
    ScrollBy(static_cast<float>((shownLevel - 1) / kColumns - 1));
}

// The furthest scroll, in rows, at which the last row ends at the view's bottom. With 30 levels
// there are 33 / 4 = 8 rows, 8 * 152 - 24 = 1192 units high, so (1192 - 700) / 152 gives about
// 3.24. A list shorter than the view gives 0 and can't scroll.
float HallPresenter::MaxScroll() const {
    const int rows = (levelCount + kColumns - 1) / kColumns;
    const float listHeight = static_cast<float>(rows) * kPitch - (kPitch - kItemSize);
    return std::max(0.f, (listHeight - kViewHeight) / kPitch);
}

// Fractions of a row are kept, so the list follows a drag smoothly and can rest between rows.
void HallPresenter::ScrollBy(float rows) {
    scroll_ = std::clamp(scroll_ + rows, 0.f, MaxScroll());
    Layout();
}

void HallPresenter::Layout() {
    // Level index i sits in button i % pool: the rows in view are consecutive and fewer than the pool's,
    // so no two share a button, and a scroll by one row re-dresses one row of buttons only.
    const size_t pool = items.size();
    slotUsed_.assign(pool, 0);
    // The first row that could pass the test below. The 44 units under the mask count as in view,
    // hence the small step back before rounding down. The pool > 0 in the loop guards the modulo
    // against an empty pool.
    const int firstRow = std::max(0, static_cast<int>(std::floor(scroll_ - kEdgeFade / kPitch)));
    for (int row = firstRow; row < firstRow + kPoolRows && pool > 0; ++row) {
        const float top =
            (static_cast<float>(row) - scroll_) * kPitch;  // from the view's top edge, downwards
        // An item sticking out by 44 or more is hidden whole, since the masks reach no further and
        // its end would show beyond them.
        const bool near = top > -kEdgeFade && top + kItemSize < kViewHeight + kEdgeFade;
        if (!near) continue;
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            if (index >= levelCount) break;
            const size_t slot = static_cast<size_t>(index) % pool;
            LevelItem* item = items[slot];
            if (item == nullptr || slotUsed_[slot] != 0) continue;
            slotUsed_[slot] = 1;
            engine::SceneObject& object = item->Object();
            const int level = index + 1;
            // A button that already stands for this level is only moved, which keeps dragging
            // cheap.
            if (item->m_level != level) {
                item->Reset(level);
                object.SetName("Level" + std::to_string(level));
            }
            // Items are anchored to the content's top left by their centre: hence the half sizes,
            // and the minus sign that turns a distance downwards into a y.
            object.Transform().anchoredPosition = {kItemSize * 0.5f + static_cast<float>(column) * kPitch,
                                                   -(top + kItemSize * 0.5f)};
            if (!object.ActiveSelf()) object.SetActive(true);
        }
    }
    for (size_t slot = 0; slot < pool; ++slot)
        if (slotUsed_[slot] == 0 && items[slot] != nullptr && items[slot]->Object().ActiveSelf())
            items[slot]->Object().SetActive(false);
    if (scrollThumb != nullptr) {
        const float max = MaxScroll();
        const float share = max > 0.f ? scroll_ / max : 0.f;
        // The thumb is 120 high in a track as high as the view, so its travel is 700 - 120 = 580
        // units.
        scrollThumb->Transform().anchoredPosition = {0.f, -share * (kViewHeight - 120.f)};
    }
}

// Nothing to prepare: OnDrag works from each event's own delta.
void HallScroll::OnBeginDrag(const engine::PointerEventData&) {}

void HallScroll::OnDrag(const engine::PointerEventData& data) {
    // Dividing by the pitch turns units into rows, so the items move by the same distance as the
    // pointer: a delta of 152 scrolls one row.
    if (presenter != nullptr) presenter->ScrollBy(data.delta.y / kPitch);
}

// Builds the hall under the canvas, bound to its MainScreen and to the presenter, and leaves it
// inactive for LateUpdate to show. Siblings draw in the order they are created, so the backdrop
// comes first.
MainScreen& BuildHall(SceneObject& canvas, int levelCount, HallPresenter& presenter) {
    SceneObject& hall = SceneObject::Create("MainScreen", &canvas);
    hall.Transform().Stretch();
    auto& screen = hall.AddComponent<MainScreen>();
    hall.AddComponent<BackAction>().Answer = [&screen] {
        screen.OnClickBack();
        return true;
    };
    SceneObject& backdrop = AddGradient(hall, "Background", kHallTop, kHallBottom, 40);
    // Catches every touch, so nothing under the hall reacts while it is shown.
    backdrop.AddComponent<engine::Image>().color = Color::Clear();

    engine::Text& title = AddText(hall, "Title", "Pairlink", 64.f, kInk, true);
    title.Transform().Place({0.f, 0.f}, {360.f, 1226.f}, {400.f, 90.f});
    BuildRideButton(hall);
#if PAIRLINK_HAS_PHYSICS
    BuildYardButton(hall);
#endif

    engine::Button& settings =
        AddButton(hall, "BtnSetting", "", {Color::White(), kInk, Shape::Round, 44.f, "ui_gear", 60.f});
    settings.Transform().Place({0.f, 0.f}, {660.f, 1226.f}, {96.f, 96.f});
    settings.onClick.AddListener([&screen] { screen.ClickSetting(); });
    BuildSoundButton(hall, {58.f, 1226.f}, 96.f);
    BuildVibratorButton(hall, {158.f, 1226.f}, 96.f);

    BuildChip(hall, "Grade", 196.f, presenter.gradeIcon, presenter.gradeLabel, "baby");
    engine::Image* coinIcon = nullptr;
    BuildChip(hall, "Coins", 524.f, coinIcon, presenter.coinLabel, "ui_coin");

    SceneObject& view = SceneObject::Create("LevelList", &hall);
    view.Transform().Place({0.f, 0.f}, {(kCanvasWidth - kListWidth) * 0.5f, kViewTop},
                           {kListWidth, kViewHeight}, {0.f, 1.f});
    // The clear image gives drags something to hit in the gaps between the buttons.
    view.AddComponent<engine::Image>().color = Color::Clear();
    view.AddComponent<HallScroll>().presenter = &presenter;
    SceneObject& content = SceneObject::Create("Content", &view);
    content.Transform().Stretch();
    presenter.levelCount = levelCount;
    // At most 7 rows of 4, so 28 buttons however many levels there are: with 30 levels, level 29
    // reuses the button of level 1. A shorter list gets one button per level.
    const int pool = std::min(levelCount, kPoolRows * kColumns);
    for (int level = 1; level <= pool; ++level) {
        engine::Button* button = nullptr;
        presenter.items.push_back(&BuildItem(content, level, button));
    }
    // Added after the list so that the masks draw over its items.
    AddEdge(hall, "EdgeTop", kViewTop, true);
    AddEdge(hall, "EdgeBottom", kViewTop - kViewHeight, false);

    SceneObject& track =
        AddImage(hall, "ScrollTrack", ShapeSprite(Shape::Pill), kInk.WithAlpha(0.08f)).Object();
    track.Transform().Place({0.f, 0.f}, {694.f, kViewTop}, {10.f, kViewHeight}, {0.5f, 1.f});
    SceneObject& thumb = AddImage(track, "Thumb", ShapeSprite(Shape::Pill), kInk.WithAlpha(0.3f)).Object();
    thumb.Transform().Place({0.5f, 1.f}, {}, {10.f, 120.f}, {0.5f, 1.f});
    presenter.scrollThumb = &thumb;

    // The "1" is a placeholder until Refresh sets the player's level.
    engine::Button& play = AddButton(hall, "BtnPlay", engine::Tr("hall.play", {"1"}),
                                     {kGreen, Color::White(), Shape::Pill, 44.f, {}, 0.f});
    // Two lines of larger text fit.
    play.Transform().Place({0.f, 0.f}, {462.f, 150.f}, {396.f, 128.f});
    HandMirror::Add(play.Object());
    // The card game, in a scene of its own over the hall.
    engine::Button& cards = AddKeyButton(hall, "BtnCards", "hall.cards",
                                         {Color::White(), kInk, Shape::Pill, 30.f, "ui_cards", 44.f});
    cards.Transform().Place({0.f, 0.f}, {134.f, 150.f}, {228.f, 110.f});
    HandMirror::Add(cards.Object());
    cards.onClick.AddListener([] { OpenPokerScene(engine::Runtime::Current().Scenes()); });
    presenter.playLabel = play.Object().Find("Label")->GetComponent<engine::Text>();
    // The level is read at the tap, not when the hall is built, so it follows the player's
    // progress.
    play.onClick.AddListener([&screen] { screen.OnClickLevel(GGame::Game::User().LevelNum()); });

    presenter.hall = &hall;
    hall.SetActive(false);
    return screen;
}

}  // namespace app::game
