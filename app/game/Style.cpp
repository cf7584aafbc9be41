/*
 * Turns the shared palette and shape names into scene objects: plain images, pictures, captions,
 * gradients and whole buttons. Everything drawn starts from a sprite in the current runtime's
 * resource store, so a runtime must exist before any shape or picture is asked for. The larger
 * builders are composed from the smaller ones, and each parents its new object first and then
 * fills in its components. Returned references point at components owned by the scene object, and
 * the caller places the widget where the builder has not.
 */
#include "app/game/Style.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app::game {

using engine::SceneObject;

// The sprite's name doubles as its cache key: the first call for a shape registers it, and later
// calls find it by that name.
const engine::Sprite* ShapeSprite(Shape shape) {
    engine::Resources& assets = engine::Runtime::Current().Assets();
    struct ShapeLook {
        const char* name;
        engine::Vec2 size;
        float radius;
    };
    // The radius is authored at the native size and scales with the short side of the rect drawn.
    constexpr ShapeLook kLooks[] = {{"ui:round", {100.f, 100.f}, 20.f},
                                    {"ui:pill", {100.f, 100.f}, 50.f},
                                    {"ui:circle", {100.f, 100.f}, 0.f},
                                    {"ui:card", {620.f, 880.f}, 44.f}};
    // The enum value is the row index, so the rows must stay in the order Round, Pill, Circle,
    // Card.
    const ShapeLook& look = kLooks[static_cast<int>(shape)];
    if (assets.HasSprite(look.name)) return assets.LoadSprite(look.name);
    engine::Sprite sprite;
    sprite.name = look.name;
    sprite.nativeSize = look.size;
    sprite.shape = shape == Shape::Circle ? engine::SpriteShape::Circle : engine::SpriteShape::RoundedRect;
    // Scaled with the short side, a radius of 20 on 100 gives a 96-unit square button corners of
    // 19.2, while 50 on 100 is always half the side and so makes full round ends.
    sprite.cornerRadius = look.radius;
    return assets.RegisterSprite(std::move(sprite));
}

const engine::Sprite* Picture(std::string_view name) {
    return engine::Runtime::Current().Assets().LoadSprite(name);
}

engine::Image& AddImage(SceneObject& parent, std::string name, const engine::Sprite* sprite, Color color,
                        bool raycast) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

engine::Image& AddPicture(SceneObject& parent, std::string name, std::string_view picture, float size) {
    engine::Image& image = AddImage(parent, std::move(name), Picture(picture), Color::White());
    // `size` is a bounding square, so a picture twice as wide as high drawn at 64 covers 64 x 32.
    image.preserveAspect = true;
    image.Transform().Place({0.5f, 0.5f}, {}, {size, size});
    return image;
}

engine::Text& AddText(SceneObject& parent, std::string name, std::string text, float size, Color color,
                      bool bold) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.raycastTarget = false;
    return label;
}

engine::Text& AddCaption(SceneObject& parent, std::string name, std::string key, float size, Color color,
                         bool bold, engine::TextArgs args) {
    // Created empty because SetTextKey supplies the words.
    engine::Text& label = AddText(parent, std::move(name), {}, size, color, bold);
    engine::SetTextKey(label, std::move(key), std::move(args));
    return label;
}

SceneObject& AddGradient(SceneObject& parent, std::string name, Color top, Color bottom, int bands) {
    SceneObject& root = SceneObject::Create(std::move(name), &parent);
    root.Transform().Stretch();
    // At least one band keeps the divisions below valid; a single band shows the halfway colour.
    bands = std::max(bands, 1);
    // Overlapping bands hide the seams between them.
    for (int i = 0; i < bands; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(bands);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(bands);
        // Each band takes the colour at its middle, so with 16 bands the first sits 1/32 of the
        // way from `top` to `bottom`.
        engine::Image& band =
            AddImage(root, "Band" + std::to_string(i), nullptr, engine::Lerp(top, bottom, (t0 + t1) * 0.5f));
        // t runs down from the top while anchors run up from the bottom, hence the flip: band 0 of
        // 16 spans 0.9375 to 1.
        band.Transform().anchorMin = {0.f, 1.f - t1};
        band.Transform().anchorMax = {1.f, 1.f - t0};
        band.Transform().SetOffsetMin({0.f, -1.f});
        band.Transform().SetOffsetMax({0.f, 1.f});
    }
    return root;
}

engine::Button& AddButton(SceneObject& parent, std::string name, std::string label, const ButtonLook& look) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    const engine::Sprite* shape = ShapeSprite(look.shape);

    // Created before the face so that it draws behind it; the opposite insets shift it by 7 units
    // without changing its size.
    engine::Image& shadow = AddImage(object, "Shadow", shape, kShadow);
    shadow.Transform().Stretch(0.f, -7.f, 0.f, 7.f);
    engine::Image& face = AddImage(object, "Face", shape, look.face, true);
    face.Transform().Stretch();

    auto& button = object.AddComponent<engine::Button>();
    // State colours tint the face alone, so a disabled button's icon and label keep their own
    // colours.
    button.targetGraphic = &face;
    button.colors.disabledColor = {0.8f, 0.8f, 0.8f, 0.55f};

    const bool hasLabel = !label.empty();
    if (!look.icon.empty()) {
        engine::Image& icon = AddPicture(object, "Icon", look.icon, look.iconSize);
        if (hasLabel) {
            // At the default icon size of 64 the centre lies at 58, so the icon covers 26 to 90
            // and the label starts at 94.
            icon.Transform().anchorMin = icon.Transform().anchorMax = {0.f, 0.5f};
            icon.Transform().anchoredPosition = {look.iconSize * 0.5f + 26.f, 0.f};
        }
    }
    if (hasLabel) {
        engine::Text& text = AddText(object, "Label", std::move(label), look.fontSize, look.labelColor, true);
        // Beside an icon the label has the room right of it to the rim, so that larger text still fits.
        const float iconRoom = look.icon.empty() ? 12.f : look.iconSize + 30.f;
        text.Transform().Stretch(iconRoom, 0.f, 12.f, 0.f);
    }
    return button;
}

engine::Button& AddKeyButton(SceneObject& parent, std::string name, std::string key, const ButtonLook& look) {
    // The translated text is passed in first because an empty label would create no "Label" child
    // to bind the key to.
    engine::Button& button = AddButton(parent, std::move(name), engine::Tr(key), look);
    if (engine::Text* label = ButtonLabel(button)) engine::SetTextKey(*label, std::move(key));
    return button;
}

engine::Text* ButtonLabel(engine::Button& button) {
    // Relies on the child name AddButton gives its label.
    SceneObject* label = button.Object().Find("Label");
    return label == nullptr ? nullptr : label->GetComponent<engine::Text>();
}

}  // namespace app::game
