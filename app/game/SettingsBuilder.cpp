#include "app/game/SettingsBuilder.h"

#include <functional>
#include <iterator>

#include "app/game/Animations.h"
#include "app/game/PanelScreen.h"
#include "app/game/Style.h"
#include "core/Game.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MultiImageButton.h"
#include "ui/SettingScreen.h"
#include "ui/SettingSwitch.h"
#include "ui/SoundButton.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

// Rows a pitch apart from the bottom one up, above the rate button; the panel grows with them.
constexpr float kRowPitch = 150.f;
constexpr float kBottomRow = 290.f;
constexpr int kRows = 5;
constexpr Vec2 kPanelSize{640.f, 340.f + kRowPitch* kRows};
constexpr Vec2 kSwitchSize{132.f, 72.f};

struct SettingRow {
    engine::Image* icon = nullptr;
    engine::Animator* animator = nullptr;
    engine::Button* button = nullptr;
};

// Icon, caption and switch on one row of the panel; the whole row is the switch's button.
SettingRow BuildRow(SceneObject& card, const char* name, const char* caption, const char* picture, float y) {
    SettingRow row;
    SceneObject& object =
        AddImage(card, name, ShapeSprite(Shape::Round), kTrack.WithAlpha(0.5f), true).Object();
    PlaceOn(object, {kPanelSize.x * 0.5f, y}, {kPanelSize.x - 80.f, 128.f});
    row.button = &object.AddComponent<engine::Button>();
    row.button->targetGraphic = object.GetComponent<engine::Image>();
    row.icon = &AddPicture(object, "Icon", picture, 72.f);
    row.icon->Transform().anchorMin = row.icon->Transform().anchorMax = {0.f, 0.5f};
    row.icon->Transform().anchoredPosition = {70.f, 0.f};
    engine::Text& label = AddText(object, "Label", caption, 36.f, kInk, true);
    label.alignment = engine::TextAlign::Left;
    label.Transform().Stretch(124.f, 0.f, 170.f, 0.f);

    SceneObject& toggle = SceneObject::Create(std::string(name) + "Switch", &object);
    toggle.Transform().Place({1.f, 0.5f}, {-100.f, 0.f}, kSwitchSize);
    AddImage(toggle, "TrackOff", ShapeSprite(Shape::Pill), kLockedPlate).Transform().Stretch();
    AddImage(toggle, "TrackOn", ShapeSprite(Shape::Pill), kGreen).Transform().Stretch();
    engine::Image& knob = AddImage(toggle, "Knob", ShapeSprite(Shape::Circle), Color::White());
    knob.Transform().Place({0.5f, 0.5f}, {kSwitchTravel, 0.f}, {kSwitchSize.y - 12.f, kSwitchSize.y - 12.f});
    row.animator = &toggle.AddComponent<engine::Animator>();
    row.animator->SetController(&Animations().switchController);
    row.animator->useUnscaledTime = true;
    row.animator->keepStateOnDisable = true;
    return row;
}

SceneObject& BuildToggleButton(SceneObject& parent, const char* name, Vec2 centre, float size,
                               const char* onPicture, engine::Image*& icon) {
    engine::Button& button =
        AddButton(parent, name, "", {Color::White(), kInk, Shape::Round, 40.f, onPicture, size * 0.56f});
    button.Transform().Place({0.f, 0.f}, centre, {size, size});
    icon = button.Object().Find("Icon")->GetComponent<engine::Image>();
    return button.Object();
}

// A face of three pictures (plate, star, caption) that fade together as the button is pressed.
MultiImageButton& BuildRateButton(SceneObject& card) {
    engine::Image& plate = AddImage(card, "BtnRate", ShapeSprite(Shape::Pill), kPurple, true);
    PlaceOn(plate.Object(), {kPanelSize.x * 0.5f, 130.f}, {440.f, 110.f});
    engine::Image& star = AddPicture(plate.Object(), "Icon", "ui_star", 64.f);
    star.Transform().anchorMin = star.Transform().anchorMax = {0.f, 0.5f};
    star.Transform().anchoredPosition = {70.f, 0.f};
    engine::Text& label = AddText(plate.Object(), "Label", "RATE PAIRLINK", 36.f, Color::White(), true);
    label.Transform().Stretch(110.f, 0.f, 20.f, 0.f);
    return plate.Object().AddComponent<MultiImageButton>();
}

}  // namespace

SceneObject& BuildSettingScreen(SceneObject* parent) {
    Panel panel = BuildPanelScreen(parent, "SettingScreen", "SETTINGS", kPanelSize);
    auto& screen = panel.root->AddComponent<SettingScreen>();
    SettingRow sound =
        BuildRow(*panel.card, "Sound", "Sound", "ui_sound_on", kBottomRow + kRowPitch * (kRows - 1));
    SettingRow vibrate =
        BuildRow(*panel.card, "Vibrator", "Vibration", "ui_vibrate_on", kBottomRow + kRowPitch * (kRows - 2));
    screen.SoundAnim = sound.animator;
    screen.SoundImage = sound.icon;
    screen.SoundOnSprite = Picture("ui_sound_on");
    screen.SoundOffSprite = Picture("ui_sound_off");
    screen.VibratorAnim = vibrate.animator;
    screen.VibratorImage = vibrate.icon;
    screen.VibratorOnSprite = Picture("ui_vibrate_on");
    screen.VibratorOffSprite = Picture("ui_vibrate_off");
    sound.button->onClick.AddListener([&screen] { screen.OnClickSoundButton(); });
    vibrate.button->onClick.AddListener([&screen] { screen.OnClickVibratorButton(); });
    // Switches of one stored setting each, from the top down.
    struct SwitchRow {
        const char* name;
        const char* caption;
        const char* picture;
        framework::BoolAttrValue& setting;
        std::function<void(bool)> onChanged;
    };
    const SwitchRow switches[] = {
        {"Voice", "Voice", "ui_speak", GGame::Game::User().VoiceEnable,
         [](bool on) {
             if (!on && AudioManager::Instance != nullptr) AudioManager::Instance->StopVoice();
         }},
        {"Calm", "Calm motion", "ui_sparkles", GGame::Game::User().CalmMotion, {}},
        {"Larger", "Larger text", "ui_letters", GGame::Game::User().LargerText, {}},
    };
    static_assert(std::size(switches) + 2 == kRows, "one row for each setting");
    float y = kBottomRow + kRowPitch * static_cast<float>(std::size(switches) - 1);
    for (const SwitchRow& row : switches) {
        SettingRow built = BuildRow(*panel.card, row.name, row.caption, row.picture, y);
        auto& toggle = built.button->Object().AddComponent<SettingSwitch>();
        toggle.Setting = &row.setting;
        toggle.Anim = built.animator;
        toggle.onChanged = row.onChanged;
        built.button->onClick.AddListener([&toggle] { toggle.OnClickSwitch(); });
        y -= kRowPitch;
    }
    BuildRateButton(*panel.card).onClick.AddListener([&screen] { screen.OnClickRate(); });
    AddCloseButton(panel, [&screen] { screen.OnClickClose(); });
    return *panel.root;
}

SceneObject& BuildSoundButton(SceneObject& parent, Vec2 centre, float size) {
    engine::Image* icon = nullptr;
    SceneObject& object = BuildToggleButton(parent, "BtnSound", centre, size, "ui_sound_on", icon);
    auto& toggle = object.AddComponent<SoundButton>();
    toggle.img = icon;
    toggle.onSprite = Picture("ui_sound_on");
    toggle.offSprite = Picture("ui_sound_off");
    return object;
}

SceneObject& BuildVibratorButton(SceneObject& parent, Vec2 centre, float size) {
    engine::Image* icon = nullptr;
    SceneObject& object = BuildToggleButton(parent, "BtnVibrate", centre, size, "ui_vibrate_on", icon);
    auto& toggle = object.AddComponent<VibratorButton>();
    toggle.img = icon;
    toggle.onSprite = Picture("ui_vibrate_on");
    toggle.offSprite = Picture("ui_vibrate_off");
    return object;
}

}  // namespace app::game
