/*
 * Builds a small scene in code and runs it from one controller component on the canvas.
 * BuildSandboxScene creates the objects, then gives the controller pointers to the ones it drives;
 * the button's listener calls back into the same controller. Update shows, moves or hides the
 * line, while a click plays the sound and reports the outcome in the caption. The controller's
 * pointers are not owned and not checked, so the wiring must be complete before the first Update.
 */
#include "app/scenes/SandboxScene.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// The first entry becomes Cell1, where the line starts, and kIdleCaption calls it the dog, so a
// reordering must change the caption too.
constexpr std::array<const char*, 5> kPictures = {"dog", "bone", "cat", "fish", "sun"};
constexpr float kCellSize = 120.f;
constexpr float kCellGap = 12.f;
constexpr Color kInk = Color::Hex(0x2E3A59);
constexpr Color kSoftInk = Color::Hex(0x5B6475);
constexpr Color kButtonBlue = Color::Hex(0x3F7BD9);
constexpr const char* kIdleCaption = "Hold and drag to draw a line from the dog";

// Rounded shapes for cells and the button, registered once per store.
const engine::Sprite* RoundedSprite(const char* name, Vec2 size, float radius) {
    engine::Resources& assets = engine::Runtime::Current().Assets();
    // The name alone is the key: a call with a known name returns the sprite registered first and
    // ignores the size and radius passed, so another shape needs another name.
    if (assets.HasSprite(name)) return assets.LoadSprite(name);
    engine::Sprite sprite;
    sprite.name = name;
    sprite.nativeSize = size;
    sprite.shape = engine::SpriteShape::RoundedRect;
    sprite.cornerRadius = radius;
    return assets.RegisterSprite(std::move(sprite));
}

engine::Text& AddText(SceneObject& parent, const char* name, const char* text, float size, Color color) {
    SceneObject& object = SceneObject::Create(name, &parent);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    // Labels let the pointer through; the one on the play button covers it and would otherwise lie
    // between the pointer and the button's image.
    label.raycastTarget = false;
    return label;
}

SceneObject& BuildPictureRow(SceneObject& canvas) {
    SceneObject& row = SceneObject::Create("Pictures", &canvas);
    // The gaps are one fewer than the cells: 5 * 120 + 4 * 12 = 648.
    const float width = kPictures.size() * kCellSize + (kPictures.size() - 1) * kCellGap;
    row.Transform().Place({0.5f, 0.5f}, {0.f, 140.f}, {width, kCellSize});
    const engine::Sprite* cellSprite = RoundedSprite("rounded_cell", {kCellSize, kCellSize}, 24.f);
    engine::Resources& assets = engine::Runtime::Current().Assets();
    for (size_t i = 0; i < kPictures.size(); ++i) {
        SceneObject& cell = SceneObject::Create("Cell" + std::to_string(i + 1), &row);
        // Measured from the row's centre to the cell's centre: the first is (120 - 648) / 2 = -264
        // and each next one is 132 further, so the fifth lands at 264 and the row is symmetric.
        const float x = (kCellSize - width) * 0.5f + static_cast<float>(i) * (kCellSize + kCellGap);
        cell.Transform().Place({0.5f, 0.5f}, {x, 0.f}, {kCellSize, kCellSize});
        auto& back = cell.AddComponent<engine::Image>();
        back.sprite = cellSprite;
        back.color = Color::White();
        SceneObject& picture = SceneObject::Create("Picture", &cell);
        picture.Transform().Stretch(14.f, 14.f, 14.f, 14.f);
        auto& image = picture.AddComponent<engine::Image>();
        image.sprite = assets.LoadSprite(kPictures[i]);  // a missing picture draws as a plain cell
        image.preserveAspect = true;
        image.raycastTarget = false;
        // An Image without a sprite still fills its rectangle with its colour, as the scene's
        // background does, so it is made transparent to leave the cell visible.
        if (image.sprite == nullptr) image.color = Color::Clear();
    }
    return row;
}

}  // namespace

void SandboxController::Update() {
    const bool held = engine::Input::GetMouseButton();
    if (held) {
        // Screen points to world points, so the line stays under the finger whatever the camera does.
        Vec2 start = lineStart->Transform().WorldCenter();
        Vec2 end = engine::Input::MousePosition();
        engine::Vec3 from{start, 0.f}, to{end, 0.f};
        if (const engine::Camera* camera = engine::Camera::Main()) {
            from = camera->ScreenToWorldPoint(from);
            to = camera->ScreenToWorldPoint(to);
        }
        // Both points are set before the line is shown below, so a new press does not first show
        // the previous drag.
        line->SetPosition(0, from);
        line->SetPosition(1, to);
    }
    // Switches only on a change of state. The controller sits on the canvas, so hiding the line
    // object does not stop this Update.
    if (lineObject->ActiveSelf() != held) lineObject->SetActive(held);
}

void SandboxController::OnClickPlaySound() {
    // The clip is loaded once, when the scene is built, so a missing one stays missing and each
    // click ends here.
    if (sound->clip == nullptr) {
        caption->text = std::string("The sound ") + kSandboxSound + " is missing";
        return;
    }
    sound->Play();
    caption->text = std::string("Played ") + kSandboxSound;
}

void BuildSandboxScene(engine::Scene&) {
    SceneObject& cameraObject = SceneObject::Create("MainCamera");
    cameraObject.SetTag(engine::Camera::kMainTag);
    cameraObject.AddComponent<engine::Camera>().backgroundColor = kSandboxBackground;
    SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();

    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    auto& controller = canvas.AddComponent<SandboxController>();

    SceneObject& background = SceneObject::Create("Background", &canvas);
    background.Transform().Stretch();
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.color = kSandboxBackground;
    backgroundImage.raycastTarget = false;

    engine::Text& title = AddText(canvas, "Title", "Pairlink", 96.f, kInk);
    title.bold = true;
    title.Transform().Place({0.5f, 1.f}, {0.f, -150.f}, {640.f, 150.f});

    SceneObject& row = BuildPictureRow(canvas);

    engine::Text& caption = AddText(canvas, "Caption", kIdleCaption, 30.f, kSoftInk);
    caption.Transform().Place({0.5f, 0.5f}, {0.f, 20.f}, {680.f, 80.f});

    SceneObject& lineObject = SceneObject::Create("Line", &canvas);
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetWidth(14.f, 8.f);
    line.SetColors(Color::Hex(0xFF7A2F), Color::Hex(0xFFB347));
    lineObject.SetActive(false);

    SceneObject& button = SceneObject::Create("PlayButton", &canvas);
    button.Transform().Place({0.5f, 0.f}, {0.f, 260.f}, {440.f, 128.f});
    auto& buttonImage = button.AddComponent<engine::Image>();
    buttonImage.sprite = RoundedSprite("rounded_button", {440.f, 128.f}, 36.f);
    buttonImage.color = kButtonBlue;
    auto& clickable = button.AddComponent<engine::Button>();
    clickable.targetGraphic = &buttonImage;
    auto& sound = button.AddComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    sound.clip = engine::Runtime::Current().Assets().LoadAudioClip(kSandboxSound);
    engine::Text& label = AddText(button, "Label", "Play sound", 44.f, Color::White());
    label.bold = true;
    label.Transform().Stretch();

    controller.lineObject = &lineObject;
    controller.line = &line;
    // Child 0 is Cell1, because BuildPictureRow adds only cells to the row, in array order; a
    // child created before them would move the line's start.
    controller.lineStart = row.Child(0);
    controller.caption = &caption;
    controller.sound = &sound;
    // The capture refers to the component itself, not to a local of this function, so it stays
    // valid while the canvas keeps its controller.
    clickable.onClick.AddListener([&controller] { controller.OnClickPlaySound(); });
}

}  // namespace app
