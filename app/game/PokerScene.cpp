/*
 * Builds the card game's object tree and wires it to its board component, then offers functions to
 * register, open and leave it as a scene. Creation order matters twice over: later siblings lie
 * above earlier ones, and the board must exist before the code that fills its fields or captures
 * it in a click. PokerMan keeps pointers to the piles, texts and banner made here, and the buttons
 * hold references to the board and the rules switch, so all of them must live together under the
 * one canvas.
 */
#include "app/game/PokerScene.h"

#include <string>

#include "app/Scenes.h"
#include "app/game/PokerCards.h"
#include "app/game/PokerDealConfirm.h"
#include "app/game/SceneOverHall.h"
#include "app/game/Style.h"
#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/solitaire/PokerBase.h"
#include "levels/solitaire/PokerMan.h"
#include "levels/solitaire/TestCon.h"
#include "ui/BackAction.h"
#include "ui/FocusSettings.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr int kSortingOrder = 30;  // over the main scene and its popups
// Cards are 96 wide, so a pitch of 102 leaves 6 between columns, and seven columns take 6 * 102 +
// 96 = 708 units.
constexpr float kColumnPitch = 102.f;
constexpr float kTopBarY = 1216.f;
constexpr float kPileTop = 1140.f;
constexpr float kColumnTop = 975.f;
constexpr float kColumnBottomMargin = 1.f;  // a long column's last card stops this far above the canvas edge
constexpr Color kFeltTop = Color::Hex(0x1F7A4A);
constexpr Color kFeltBottom = Color::Hex(0x0F5232);
constexpr Color kBarButton = Color::Hex(0xFFFFFF, 0.92f);
constexpr Color kLight = Color::Hex(0xF2FFF6);

// Column c (1..7) centred across the canvas.
float ColumnX(int c) {
    // Column 4 is the middle one: column 1 lies 3 * 102 = 306 to the left of the centre and column
    // 7 as far to the right.
    return kCanvasWidth * 0.5f + static_cast<float>(c - 4) * kColumnPitch;
}

// Has no size, so the centre anchor BuildCard gives a card falls exactly on `top`, and the card
// hangs down from there by its top middle.
SceneObject& Container(SceneObject& parent, std::string name, Vec2 top) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.Transform().Place({0.f, 0.f}, top, {0.f, 0.f});
    return object;
}

// A button of the top bar: an icon alone, a label read by key, or (`symbol`) a sign that needs no words.
engine::Button& BarButton(SceneObject& parent, const char* name, const char* label, float x, float width,
                          std::string_view icon = {}, bool symbol = false) {
    ButtonLook look{kBarButton, kInk, icon.empty() ? Shape::Pill : Shape::Round, 30.f, icon, 48.f};
    // An empty label or a symbol is passed on as it stands; any other label is a catalogue key.
    // `label` is read at once, so an icon button passes "" and not null.
    engine::Button& button = *label == '\0' || symbol ? AddButton(parent, name, label, look)
                                                      : AddKeyButton(parent, name, label, look);
    button.Transform().Place({0.f, 0.f}, {x, kTopBarY}, {width, 96.f});
    return button;
}

void BuildTopBar(SceneObject& canvas, PokerMan& board, TestCon& rules) {
    SceneObject& bar = SceneObject::Create("TopBar", &canvas);
    bar.Transform().Stretch();
    engine::Button& back = BarButton(bar, "BtnBack", "", 56.f, 96.f, "ui_back");
    // The scene manager is looked up at the click, so the lambda captures nothing.
    back.onClick.AddListener([] { LeavePokerScene(engine::Runtime::Current().Scenes()); });

    // "0" fills the caption's argument until the board, which gets the text just below, sets
    // another count.
    engine::Text& moves = AddCaption(bar, "MovesText", "cards.moves", 28.f, kLight, true, {"0"});
    moves.Transform().Place({0.f, 0.f}, {200.f, kTopBarY}, {190.f, 60.f});
    board.MovesText = &moves;

    engine::Button& help = BarButton(bar, "BtnRules", "?", 346.f, 96.f, {}, true);
    help.onClick.AddListener([&rules] { rules.Show(); });
    engine::Button& undo = BarButton(bar, "BtnUndo", "cards.undo", 466.f, 140.f);
    undo.onClick.AddListener([&board] { board.ClickUndo(); });
    engine::Button& deal = BarButton(bar, "BtnNewDeal", "cards.new_deal", 630.f, 164.f);
    // A game in progress is only thrown away once the player says so.
    deal.onClick.AddListener([&canvas, &board] {
        // The state is asked for at each click, not when the bar is built. The question is added
        // to the canvas as its newest child, and so covers this bar as well as the cards.
        if (board.InProgress()) {
            BuildDealConfirm(canvas, board);
        } else {
            board.ClickNewDeal();
        }
    });
}

// The board receives both the banner and the text in it, so it can fill in the result and show the
// banner. The banner is built once and starts hidden.
void BuildWinBanner(SceneObject& canvas, PokerMan& board) {
    // The dim catches every tap, so the finished board takes no more.
    SceneObject& banner = AddImage(canvas, "WinBanner", nullptr, kDim, true).Object();
    banner.Transform().Stretch();
    SceneObject& panel = AddImage(banner, "Panel", ShapeSprite(Shape::Card), Color::Hex(0xFFF8EC)).Object();
    panel.Transform().Place({0.5f, 0.5f}, {0.f, 40.f}, {560.f, 520.f});
    AddPicture(panel, "Trophy", "ui_trophy", 150.f).Transform().anchoredPosition = {0.f, 145.f};
    AddCaption(panel, "Title", "cards.won_title", 52.f, kInk, true)
        .Transform()
        .Place({0.5f, 0.5f}, {0.f, 20.f}, {520.f, 70.f});
    engine::Text& moves = AddText(panel, "WinText", "", 38.f, kSoftInk, true);
    moves.Transform().Place({0.5f, 0.5f}, {0.f, -50.f}, {520.f, 56.f});
    board.WinText = &moves;
    engine::Button& deal = AddKeyButton(panel, "BtnNewDeal", "cards.new_deal",
                                        {kGreen, Color::White(), Shape::Pill, 44.f, {}, 0.f});
    deal.Transform().Place({0.5f, 0.5f}, {0.f, -170.f}, {360.f, 110.f});
    deal.onClick.AddListener([&board] { board.ClickNewDeal(); });
    board.WinBanner = &banner;
    banner.SetActive(false);
}

SceneObject& BuildRules(SceneObject& canvas) {
    SceneObject& rules = AddImage(canvas, "Rules", nullptr, kDim, true).Object();
    rules.Transform().Stretch();
    SceneObject& panel = AddImage(rules, "Panel", ShapeSprite(Shape::Card), Color::Hex(0xFFF8EC)).Object();
    panel.Transform().Place({0.5f, 0.5f}, {0.f, 0.f}, {620.f, 760.f});
    AddCaption(panel, "Title", "cards.rules_title", 52.f, kInk, true)
        .Transform()
        .Place({0.5f, 1.f}, {0.f, -70.f}, {560.f, 70.f});
    // The rules, a line a key, as they are laid out on the panel.
    constexpr int kRuleLines = 10;
    // Measured down from the panel's top edge. The tenth line is centred at -600 and ends at -623;
    // the close button begins at -632 on this 760 high panel, so an eleventh line would need a
    // taller panel or a smaller step.
    float y = -150.f;
    for (int line = 1; line <= kRuleLines; ++line) {
        AddCaption(panel, "Line", "cards.rules." + std::to_string(line), 32.f, kSoftInk)
            .Transform()
            .Place({0.5f, 1.f}, {0.f, y}, {580.f, 46.f});
        y -= 50.f;
    }
    engine::Button& close =
        AddKeyButton(panel, "BtnClose", "cards.got_it", {kGreen, Color::White(), Shape::Pill, 40.f, {}, 0.f});
    close.Transform().Place({0.5f, 0.f}, {0.f, 80.f}, {260.f, 96.f});
    rules.SetActive(false);
    // Returned hidden and without a listener on its close button, because the switch that flips
    // the panel is made later, by the caller.
    return rules;
}

}  // namespace

// Works from the bottom layer up: felt, slots, piles, drag layer, banner, bar, rules. The cards
// and their board come before whatever needs a reference to them.
void BuildPokerScene(engine::Scene&) {
    engine::SceneObject::Create("PokerEventSystem").AddComponent<engine::EventSystem>();
    FocusSettings::Attach(engine::FocusSystem::Build());
    SceneObject& canvas = SceneObject::Create("PokerCanvas");
    // Esc and the phone's back key do what the back button does.
    canvas.AddComponent<BackAction>().Answer = [] {
        LeavePokerScene(engine::Runtime::Current().Scenes());
        return true;
    };
    canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    canvas.AddComponent<engine::GraphicRaycaster>();

    // The felt catches every tap, so nothing beneath the cards reacts.
    SceneObject& felt = AddGradient(canvas, "Background", kFeltTop, kFeltBottom, 24);
    // Fully clear, so the gradient shows through; this image is there to be hit, not seen.
    felt.AddComponent<engine::Image>().color = Color::Clear();

    SceneObject& slots = SceneObject::Create("Slots", &canvas);
    slots.Transform().Stretch();
    // The foundations take the x of columns 1 to 4, and the waste and stock those of 6 and 7, so
    // the upper row lines up with the columns below.
    for (int f = 1; f <= 4; ++f)
        BuildCardSlot(slots, ("FinalSlot" + std::to_string(f)).c_str(), {ColumnX(f), kPileTop}, "1");
    for (int c = 1; c <= PokerMan::kColumns; ++c)
        BuildCardSlot(slots, ("ColumnSlot" + std::to_string(c)).c_str(), {ColumnX(c), kColumnTop}, "13");

    SceneObject& finals = SceneObject::Create("Finals", &canvas);
    finals.Transform().Stretch();
    SceneObject& waste = Container(canvas, "Waste", {ColumnX(6), kPileTop});

    // Under the stock's cards: it is hit only once the stock is empty, and turns the waste over.
    SceneObject& place = BuildCardSlot(canvas, "StockPlace", {ColumnX(7), kPileTop}, nullptr);
    // A slot is otherwise only an outline; without this the turn-over button on it would have
    // nothing to be hit by.
    place.GetComponent<engine::Image>()->raycastTarget = true;
    AddPicture(place, "Icon", "ui_reset", 56.f);
    auto& turnOver = place.AddComponent<engine::Button>();

    SceneObject& stock = Container(canvas, "Stock", {ColumnX(7), kPileTop});
    // The cards are put under the stock before PokerMan is added to that same object, so it has
    // the full pack as children from the start.
    for (int k = 0; k < PokerMan::kCards; ++k) BuildCard(stock, k);
    PokerMan& board = stock.AddComponent<PokerMan>();
    // Connected only now because the listener needs the board, while the button had to be made
    // earlier to lie under the stock.
    turnOver.onClick.AddListener([&board] { board.ClickStock(); });
    // The order counts: the stock is entry 0 and the waste entry 1. Final and ContentPar are
    // filled from left to right in the same way.
    board.Parents = {&stock, &waste};
    for (int f = 1; f <= 4; ++f)
        board.Final.push_back(&Container(finals, "Final" + std::to_string(f), {ColumnX(f), kPileTop}));

    SceneObject& columns = SceneObject::Create("Columns", &canvas);
    columns.Transform().Stretch();
    for (int c = 1; c <= PokerMan::kColumns; ++c)
        board.ContentPar.push_back(
            &Container(columns, "Column" + std::to_string(c), {ColumnX(c), kColumnTop}));
    // How far below the column's top the last card's own top may lie: 975 - 134 - 1 = 840. A card
    // placed there ends at 975 - 840 - 134 = 1, just above the canvas edge.
    board.ColumnRoom = kColumnTop - kCardSize.y - kColumnBottomMargin;
    // Over the piles and columns, under the banners and panels.
    SceneObject& carried = SceneObject::Create("DragLayer", &canvas);
    carried.Transform().Stretch();
    board.DragLayer = &carried;

    BuildWinBanner(canvas, board);
    SceneObject& rules = BuildRules(canvas);
    auto& rulesSwitch = canvas.AddComponent<TestCon>();
    rulesSwitch.game = &rules;
    // Built after the win banner, so the bar lies over the banner's dim and its buttons can still
    // be reached after a win.
    BuildTopBar(canvas, board, rulesSwitch);
    // The bar was added after the rules and would cover them, so the rules are moved to the front
    // again.
    rules.SetAsLastSibling();
    // The path has to match the names given in BuildRules, as the result is used directly. Closing
    // calls the same Show() as the bar's "?" button, which therefore has to work as a toggle.
    rules.Find("Panel/BtnClose")->GetComponent<engine::Button>()->onClick.AddListener([&rulesSwitch] {
        rulesSwitch.Show();
    });
}

void RegisterPokerScene(engine::SceneManager& scenes) {
    scenes.RegisterScene(kPokerSceneName, BuildPokerScene);
}

bool OpenPokerScene(engine::SceneManager& scenes) {
    return OpenOverHall(scenes, kPokerSceneName, "the cards open");
}

void LeavePokerScene(engine::SceneManager& scenes) {
    LeaveOverHall(scenes, kPokerSceneName);
}

}  // namespace app::game
