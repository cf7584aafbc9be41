/*
 * Lays out the testers' panel on a card from the shared panel builder and connects each control to
 * the DebugPanel component on the panel's root. Clicks go straight to that component's OnClick
 * methods. It also receives pointers to the level value and to the pass and fail buttons, so that
 * it can reach them later.
 */
#include "app/game/DebugPanelBuilder.h"

#include <string>

#include "app/game/PanelScreen.h"
#include "app/game/Style.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/DebugPanel.h"

namespace app::game {

using engine::SceneObject;
using engine::Vec2;

SceneObject& BuildDebugPanel(SceneObject* parent) {
    constexpr Vec2 kPanelSize{600.f, 760.f};
    constexpr float kMiddle = kPanelSize.x * 0.5f;
    Panel panel = BuildPanelScreen(parent, "DebugPanel", "", kPanelSize);
    // The panel was built with an empty title, and the word is set directly here. This relies on
    // the card having a child "Title" with a Text.
    panel.card->Find("Title")->GetComponent<engine::Text>()->SetText("DEBUG");
    SceneObject& card = *panel.card;
    auto& debug = panel.root->AddComponent<DebugPanel>();

    // The level option: its value, the steps, and the button that plays it.
    PlaceOn(AddText(card, "LevelLabel", "Level", 34.f, kSoftInk), {kMiddle, 600.f}, {300.f, 50.f});
    debug.LevelValue = &AddText(card, "LevelValue", "", 72.f, kInk, true);
    PlaceOn(*debug.LevelValue, {kMiddle, 530.f}, {300.f, 90.f});
    struct Step {
        const char* name;
        const char* label;
        int step;
        float x;
    };
    // Centres 160 apart with buttons 140 wide leave gaps of 20, and the middle one falls on
    // kMiddle.
    for (const Step& s : {Step{"BtnMinus1", "-1", -1, 140.f}, Step{"BtnPlus1", "+1", 1, 300.f},
                          Step{"BtnPlus10", "+10", 10, 460.f}}) {
        engine::Button& button = AddButton(card, s.name, s.label, {kTrack, kInk, Shape::Pill, 40.f, {}, 0.f});
        PlaceOn(button, {s.x, 430.f}, {140.f, 84.f});
        // Copied because s refers to a list that is gone after the loop, while the listener runs
        // much later.
        const int step = s.step;
        button.onClick.AddListener([&debug, step] { debug.OnClickStep(step); });
    }
    engine::Button& play =
        AddButton(card, "BtnPlayLevel", "Play level", {kBlue, Color::White(), Shape::Pill, 40.f, {}, 0.f});
    PlaceOn(play, {kMiddle, 330.f}, {460.f, 90.f});
    play.onClick.AddListener([&debug] { debug.OnClickPlayLevel(); });

    // The label is made from the component's own constant, so the two can't drift apart.
    engine::Button& coins = AddButton(card, "BtnAddCoins", "+" + std::to_string(DebugPanel::kCoinsAdded),
                                      {kGold, kInk, Shape::Pill, 40.f, "ui_coin", 52.f});
    PlaceOn(coins, {kMiddle, 220.f}, {460.f, 90.f});
    coins.onClick.AddListener([&debug] { debug.OnClickAddCoins(); });

    engine::Button& pass =
        AddButton(card, "BtnPass", "Pass level", {kGreen, Color::White(), Shape::Pill, 36.f, {}, 0.f});
    // Spans 35 to 285 and its neighbour 315 to 565, equal margins on the 600 wide card.
    PlaceOn(pass, {160.f, 100.f}, {250.f, 90.f});
    pass.onClick.AddListener([&debug] { debug.OnClickPass(); });
    debug.BtnPass = &pass;
    engine::Button& fail =
        AddButton(card, "BtnFail", "Fail level", {kOrange, Color::White(), Shape::Pill, 36.f, {}, 0.f});
    PlaceOn(fail, {440.f, 100.f}, {250.f, 90.f});
    fail.onClick.AddListener([&debug] { debug.OnClickFail(); });
    debug.BtnFail = &fail;

    AddCloseButton(panel, [&debug] { debug.OnClickClose(); });
    return *panel.root;
}

}  // namespace app::game
