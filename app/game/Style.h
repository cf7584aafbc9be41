#pragma once
// The look shared by every scene and screen: the palette, the rounded shapes, and small builders for the
// widgets the screens are made of (pictures, captions, rounded buttons with a drop shadow).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextCatalogue.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace app::game {

using engine::Color;

// Canvas size (portrait) and the strip at the bottom kept free for the banner.
inline constexpr float kCanvasWidth = 720.f;
inline constexpr float kCanvasHeight = 1280.f;
inline constexpr float kBannerStrip = 70.f;

inline constexpr Color kInk = Color::Hex(0x2E3A59);
inline constexpr Color kSoftInk = Color::Hex(0x6B7390);
inline constexpr Color kSkyTop = Color::Hex(0xCFE4FF);
inline constexpr Color kPeachBottom = Color::Hex(0xFFE9D6);
inline constexpr Color kPlate = Color::White();
inline constexpr Color kShadow = Color::Hex(0x1B2238, 0.12f);
inline constexpr Color kDim = Color::Hex(0x1B2238, 0.6f);
inline constexpr Color kLine = Color::Hex(0x3D7BFF);
inline constexpr Color kFrame = Color::Hex(0xFFA81F);
inline constexpr Color kLeftHighlight = Color::Hex(0xFFE7A0);
inline constexpr Color kRightHighlight = Color::Hex(0xC9F0DA);
inline constexpr Color kGreen = Color::Hex(0x2FBF71);
inline constexpr Color kBlue = Color::Hex(0x4A7DFF);
inline constexpr Color kPurple = Color::Hex(0x8A5CF6);
inline constexpr Color kOrange = Color::Hex(0xFF8A3D);
inline constexpr Color kGold = Color::Hex(0xFFC533);
inline constexpr Color kTrack = Color::Hex(0xE6EAF2);
inline constexpr Color kLockedPlate = Color::Hex(0xDDE2EC);
inline constexpr Color kLockedInk = Color::Hex(0x98A1B6);

enum class Shape { Round, Pill, Circle, Card };

// A rounded rectangle (corners a fifth of the short side), a pill (fully round ends), a circle, or a
// card (a panel of about 620 x 880 with 44-unit corners); registered with the current runtime's resource
// store on first use.
const engine::Sprite* ShapeSprite(Shape shape);
// A picture by name from the resource store; none (logged once by the store) when it is missing.
const engine::Sprite* Picture(std::string_view name);

// An object under `parent` with an Image; it catches no rays unless asked to.
engine::Image& AddImage(engine::SceneObject& parent, std::string name, const engine::Sprite* sprite,
                        Color color, bool raycast = false);
// A picture that keeps its aspect, drawn at `size` canvas units.
engine::Image& AddPicture(engine::SceneObject& parent, std::string name, std::string_view picture,
                          float size);
// A caption that catches no rays.
engine::Text& AddText(engine::SceneObject& parent, std::string name, std::string text, float size,
                      Color color, bool bold = false);
// A caption read from the text catalogue by key (with `args` in its placeholders), read again when the
// language changes.
engine::Text& AddCaption(engine::SceneObject& parent, std::string name, std::string key, float size,
                         Color color, bool bold = false, engine::TextArgs args = {});

// A soft vertical gradient made of layered bands, stretched over `parent`.
engine::SceneObject& AddGradient(engine::SceneObject& parent, std::string name, Color top, Color bottom,
                                 int bands = 16);

struct ButtonLook {
    Color face = kGreen;
    Color labelColor = Color::White();
    Shape shape = Shape::Pill;
    float fontSize = 44.f;
    std::string_view icon;  // a picture drawn left of the label (alone and centred without a label)
    float iconSize = 64.f;
};

// A button object (no graphic of its own) with children "Shadow", "Face" (the tinted, clickable
// graphic), "Icon" and "Label"; placed by the caller.
engine::Button& AddButton(engine::SceneObject& parent, std::string name, std::string label,
                          const ButtonLook& look);
// The same with its label read from the text catalogue by key, read again when the language changes.
engine::Button& AddKeyButton(engine::SceneObject& parent, std::string name, std::string key,
                             const ButtonLook& look);
// The label of a button made by AddButton, or nullptr for one without.
engine::Text* ButtonLabel(engine::Button& button);

}  // namespace app::game
