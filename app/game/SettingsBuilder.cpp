/*
 * Builds the settings panel in code and hands its parts to the components that run it. The number
 * of rows fixes the panel's height first, then each row is placed upwards from the bottom edge. A
 * row helper returns pointers to what it made: the sound and vibration rows are wired to the one
 * SettingScreen, while the other rows each get a SettingSwitch bound to a stored setting. Click
 * handlers capture components by reference, which works because those components sit in the same
 * scene tree as the buttons and outlive the builder call.
 */
#include "app/game/SettingsBuilder.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "app/game/Animations.h"
#include "app/game/LanguageBuilder.h"
#include "app/game/PanelScreen.h"
#include "app/game/Style.h"
#include "core/Game.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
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

constexpr float kPanelWidth = 640.f;
constexpr Vec2 kSwitchSize{132.f, 72.f};
// The rows from the top down, each 49 dp high; the lowest clears the rate button, the highest the title.
constexpr float kRowHeight = 98.f;
constexpr float kRowPitch = 108.f;
// The lowest row spans 221 to 319, which leaves 36 units above the rate button, whose top edge is
// at 130 + 55 = 185.
constexpr float kLowestRowY = 270.f;
constexpr float kAboveTopRow = 170.f;  // from the top row's centre to the panel's top: its half and the title
// Half of the 132 wide switch is 66, so its right edge ends 10 units inside the row.
constexpr float kSwitchRight = 76.f;   // the switch's centre from the row's right end

// Rows are counted from the top but heights from the panel's bottom, hence the flip. With 8 rows,
// row 0 sits at 270 + 108 * 7 = 1026 and row 7 at 270, so an added row pushes the upper ones up
// and leaves the lowest in place.
constexpr float RowY(int fromTop, int rows) {
    return kLowestRowY + kRowPitch * static_cast<float>(rows - 1 - fromTop);
}

// Pointers into the scene tree for the caller to wire. They own nothing and hold as long as the
// row's objects exist.
struct SettingRow {
    engine::Image* icon = nullptr;
    engine::Animator* animator = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

// Icon, caption and switch on one row of the panel; the whole row is the switch's button.
SettingRow BuildRow(SceneObject& card, const char* name, const char* captionKey, const char* picture,
                    float y) {
    SettingRow row;
    SceneObject& object =
        AddImage(card, name, ShapeSprite(Shape::Round), kTrack.WithAlpha(0.5f), true).Object();
    PlaceOn(object, {kPanelWidth * 0.5f, y}, {kPanelWidth - 80.f, kRowHeight});
    row.button = &object.AddComponent<engine::Button>();
    row.button->targetGraphic = object.GetComponent<engine::Image>();
    row.icon = &AddPicture(object, "Icon", picture, 72.f);
    // With both anchors on the middle of the left edge, the position counts from there: a 72 wide
    // icon centred at 52 ends at 88, before the caption starts at 96.
    row.icon->Transform().anchorMin = row.icon->Transform().anchorMax = {0.f, 0.5f};
    row.icon->Transform().anchoredPosition = {52.f, 0.f};
    // Up to the switch: a long caption takes two lines of the row, in larger text too.
    engine::Text& label = AddCaption(object, "Label", captionKey, 30.f, kInk, true);
    label.alignment = engine::TextAlign::Left;
    // The right inset is 76 + 66 + 4 = 146, so the caption stops 4 units short of the switch and
    // has 318 of the row's 560 units.
    label.Transform().Stretch(96.f, 0.f, kSwitchRight + kSwitchSize.x * 0.5f + 4.f, 0.f);
    row.label = &label;

    SceneObject& toggle = SceneObject::Create(std::string(name) + "Switch", &object);
    toggle.Transform().Place({1.f, 0.5f}, {-kSwitchRight, 0.f}, kSwitchSize);
    // Creation order is drawing order: TrackOn covers TrackOff completely, and the knob lies over
    // both. The 60 unit knob leaves 6 units of track above and below it.
    AddImage(toggle, "TrackOff", ShapeSprite(Shape::Pill), kLockedPlate).Transform().Stretch();
    AddImage(toggle, "TrackOn", ShapeSprite(Shape::Pill), kGreen).Transform().Stretch();
    engine::Image& knob = AddImage(toggle, "Knob", ShapeSprite(Shape::Circle), Color::White());
    knob.Transform().Place({0.5f, 0.5f}, {kSwitchTravel, 0.f}, {kSwitchSize.y - 12.f, kSwitchSize.y - 12.f});
    row.animator = &toggle.AddComponent<engine::Animator>();
    row.animator->SetController(&Animations().switchController);
    // Unscaled time lets the knob slide even while game time is frozen, as it is under the pause
    // overlay. Keeping the state on disable stops a hidden screen from losing the On or Off it had
    // reached.
    row.animator->useUnscaledTime = true;
    row.animator->keepStateOnDisable = true;
    return row;
}

// Returns the button's object and hands its picture back through `icon`, so that the caller can
// swap sprites on it. The picture takes 0.56 of the button: 56 units on a button of 100.
SceneObject& BuildToggleButton(SceneObject& parent, const char* name, Vec2 centre, float size,
                               const char* onPicture, engine::Image*& icon) {
    engine::Button& button =
        AddButton(parent, name, "", {Color::White(), kInk, Shape::Round, 40.f, onPicture, size * 0.56f});
    button.Transform().Place({0.f, 0.f}, centre, {size, size});
    // Relies on AddButton naming the picture's object "Icon"; a new name there must be followed
    // here.
    icon = button.Object().Find("Icon")->GetComponent<engine::Image>();
    return button.Object();
}

// A face of three pictures (plate, star, caption) that fade together as the button is pressed.
MultiImageButton& BuildRateButton(SceneObject& card) {
    engine::Image& plate = AddImage(card, "BtnRate", ShapeSprite(Shape::Pill), kPurple, true);
    PlaceOn(plate.Object(), {kPanelWidth * 0.5f, 130.f}, {440.f, 110.f});
    engine::Image& star = AddPicture(plate.Object(), "Icon", "ui_star", 64.f);
    star.Transform().anchorMin = star.Transform().anchorMax = {0.f, 0.5f};
    star.Transform().anchoredPosition = {70.f, 0.f};
    engine::Text& label = AddCaption(plate.Object(), "Label", "settings.rate", 36.f, Color::White(), true);
    label.Transform().Stretch(110.f, 0.f, 20.f, 0.f);
    return plate.Object().AddComponent<MultiImageButton>();
}

}  // namespace

SceneObject& BuildSettingScreen(SceneObject* parent) {
    // Switches of one stored setting each, under the sound and vibration rows, from the top down.
    struct SwitchRow {
        const char* name;
        const char* captionKey;
        const char* picture;
        // A reference to the user's own setting, not a copy, so a switch bound to it changes the
        // stored value.
        framework::BoolAttrValue& setting;
        std::function<void(bool)> onChanged;
    };
    User& user = GGame::Game::User();
    // A line added here is enough for a new switch, since the row count, the panel's height and
    // the positions all follow from the size of this array.
    const SwitchRow switches[] = {
        {"Voice", "settings.voice", "ui_speak", user.VoiceEnable,
         [](bool on) {
             if (!on && AudioManager::Instance != nullptr) AudioManager::Instance->StopVoice();
         }},
        {"Calm", "settings.calm", "ui_sparkles", user.CalmMotion, {}},
        {"Larger", "settings.larger", "ui_letters", user.LargerText, {}},
        // The focus and the screens follow these settings themselves.
        {"OneSwitch", "settings.one_switch", "ui_switch", user.OneSwitch, {}},
        {"LeftHanded", "settings.left_handed", "ui_left_hand", user.LeftHanded, {}},
        {"FocusRing", "settings.focus_ring", "ui_focus", user.FocusRing, {}},
    };
    // The 2 counts the sound and vibration rows built separately below. With the six in the table
    // that makes 8 rows and a height of 1026 + 170 = 1196.
    const int rows = 2 + static_cast<int>(std::size(switches));
    const float height = RowY(0, rows) + kAboveTopRow;
    // Clear of the banner strip at the bottom when the rows make it tall.
    const float centreY = std::max(640.f, kBannerStrip + height * 0.5f);
    Panel panel = BuildPanelScreen(parent, "SettingScreen", "settings.title", {kPanelWidth, height}, centreY);
    auto& screen = panel.root->AddComponent<SettingScreen>();
    SettingRow sound = BuildRow(*panel.card, "Sound", "settings.sound", "ui_sound_on", RowY(0, rows));
    SettingRow vibrate =
        BuildRow(*panel.card, "Vibrator", "settings.vibration", "ui_vibrate_on", RowY(1, rows));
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
    int fromTop = 2;
    for (const SwitchRow& row : switches) {
        SettingRow built =
            BuildRow(*panel.card, row.name, row.captionKey, row.picture, RowY(fromTop++, rows));
        auto& toggle = built.button->Object().AddComponent<SettingSwitch>();
        // This is the address of the setting in User, reached through the reference member, so it
        // stays valid after the local table is gone. The callback beside it is copied for the same
        // reason.
        toggle.Setting = &row.setting;
        toggle.Anim = built.animator;
        toggle.onChanged = row.onChanged;
        built.button->onClick.AddListener([&toggle] { toggle.OnClickSwitch(); });
    }
    BuildRateButton(*panel.card).onClick.AddListener([&screen] { screen.OnClickRate(); });
    // The globe opens the list of languages, each named in itself, in the corner across from the close.
    engine::Button& language =
        AddButton(*panel.card, "BtnLanguage", "", {kTrack, kInk, Shape::Circle, 40.f, "ui_globe", 60.f});
    language.Transform().Place({0.f, 1.f}, {62.f, -62.f}, {96.f, 96.f});
    // The root pointer is captured by value because `panel` is a local that ends with this
    // function. The language screen is created under the same parent, as a sibling of the settings
    // screen.
    language.onClick.AddListener([root = panel.root] {
        if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
        BuildLanguageScreen(root->Parent());
    });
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
