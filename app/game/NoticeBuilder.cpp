#include "app/game/NoticeBuilder.h"

#include "app/game/Style.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SaveFailureNotice.h"

namespace app::game {

namespace {
constexpr engine::Vec2 kStripSize{640.f, 96.f};
constexpr float kStripTop = 150.f;  // below the hall's title and the game screen's top row
}  // namespace

void BuildSaveFailureNotice(engine::SceneObject& canvas) {
    engine::SceneObject& layer = engine::SceneObject::Create("SaveNotice", &canvas);
    layer.Transform().Stretch();
    auto& notice = layer.AddComponent<SaveFailureNotice>();
    // Neither the strip nor its caption catches rays: the notice never takes a tap.
    engine::Image& strip = AddImage(layer, "Strip", ShapeSprite(Shape::Pill), kInk);
    strip.Transform().Place({0.5f, 1.f}, {0.f, -kStripTop}, kStripSize);
    engine::Text& caption =
        AddCaption(strip.Object(), "Text", "notice.not_saved", 34.f, Color::White(), true);
    caption.Transform().Stretch(24.f, 0.f, 24.f, 0.f);
    strip.Object().SetActive(false);
    notice.Strip = &strip.Object();
}

}  // namespace app::game
