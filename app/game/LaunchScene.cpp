/*
 * Builds the splash and the component that moves the game on. The camera and canvas come first,
 * then the backdrop, the texts and the dog-and-bone picture placed on that canvas. Launch and
 * MobileNotifications go on root objects of their own, outside the canvas.
 */
#include "app/game/LaunchScene.h"

#include "app/game/Style.h"
#include "core/Launch.h"
#include "device/MobileNotifications.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app::game {

void BuildLaunchScene(engine::Scene&) {
    engine::SceneObject& camera = engine::SceneObject::Create("MainCamera");
    camera.SetTag(engine::Camera::kMainTag);
    camera.AddComponent<engine::Camera>().backgroundColor = kSkyTop;

    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    AddGradient(canvas, "Background", kSkyTop, kPeachBottom, 32);

    // The name is literal text, the same in every language; the tagline and the loading line go
    // through AddCaption with catalogue keys.
    engine::Text& title = AddText(canvas, "Title", "Pairlink", 104.f, kInk, true);
    title.Transform().Place({0.f, 0.f}, {360.f, 820.f}, {640.f, 140.f});
    engine::Text& tagline = AddCaption(canvas, "Tagline", "launch.tagline", 40.f, kSoftInk);
    tagline.Transform().Place({0.f, 0.f}, {360.f, 728.f}, {640.f, 60.f});

    // A dog joined to its bone: the game in one picture.
    engine::SceneObject& line = engine::SceneObject::Create("Line", &canvas);
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.SetWidth(12.f, 12.f);
    renderer.SetColors(kLine, kLine);
    // The ends repeat the cell centres used below, so moving a cell means moving its end too.
    // Cells are 170 wide, which leaves a gap from 295 to 425 between them.
    renderer.SetPosition(0, {210.f, 520.f, 1.f});
    renderer.SetPosition(1, {510.f, 520.f, 1.f});
    // Each name serves twice, in the object's name and as the picture to load.
    for (const auto& [name, x] : {std::pair{"dog", 210.f}, std::pair{"bone", 510.f}}) {
        engine::SceneObject& cell =
            AddImage(canvas, std::string("Cell_") + name, ShapeSprite(Shape::Round), kPlate).Object();
        cell.Transform().Place({0.f, 0.f}, {x, 520.f}, {170.f, 170.f});
        AddPicture(cell, "Picture", name, 136.f);
    }
    // Centred at 300, well under the cells, whose lower edge is at 520 - 85 = 435.
    engine::Text& loading = AddCaption(canvas, "Loading", "launch.loading", 32.f, kSoftInk);
    loading.Transform().Place({0.f, 0.f}, {360.f, 300.f}, {640.f, 50.f});

    engine::SceneObject::Create("Launch").AddComponent<Launch>();
    // Kept alive from here on, across every later scene load.
    engine::SceneObject::Create("MobileNotifications").AddComponent<MobileNotifications>();
}

}  // namespace app::game
