/*
 * Builds what shows and hands out car skins: the ride picture, the picker's grid, the screen that
 * offers a new skin, and a template for each skin's car. One helper draws a ride as a car with a
 * skin picture on it, and both the badge and the skin templates go through it, so they keep the
 * same proportions. The screens wire their buttons to a component on the panel's root. On the
 * reward screen, the visibility of the No thanks button and of the touch mask together decide
 * whether the back action does anything.
 */
#include "app/game/SkinBuilders.h"

#include <string>

#include "app/game/Animations.h"
#include "app/game/PanelScreen.h"
#include "app/game/Style.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/CarSkinItemUI.h"
#include "shop/RideBadge.h"
#include "shop/SkinManager.h"
#include "shop/SkinPicker.h"
#include "shop/SkinReward.h"
#include "ui/BackAction.h"
#include "ui/VideoButton.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr int kPickerSlots = 12;
constexpr int kPickerColumns = 4;
constexpr float kSkinSize = 128.f;
// The selection frame makes a 128 unit slot 144 wide, so this pitch keeps neighbouring frames 2
// units apart.
constexpr float kSkinPitch = 146.f;

// The ride drawn into `object`: the car, and the skin's picture on its roof.
RideBadge& AddRide(SceneObject& object, float size, int skinId) {
    auto& badge = object.AddComponent<RideBadge>();
    badge.SkinId = skinId;
    badge.Car = &AddPicture(object, "Car", "car", size);
    // Offsets and the skin's size are shares of `size`. At 200 the car sits 16 below the centre,
    // and the skin is 84 wide at 60 to the right and 52 up.
    badge.Car->Transform().anchoredPosition = {0.f, -size * 0.08f};
    badge.Skin = &AddPicture(object, "Skin", "star", size * 0.42f);
    badge.Skin->Transform().anchoredPosition = {size * 0.3f, size * 0.26f};
    return badge;
}

CarSkinItemUI& BuildSkinButton(SceneObject& card, int index, Vec2 centre) {
    SceneObject& object = SceneObject::Create("Skin" + std::to_string(index), &card);
    PlaceOn(object, centre, {kSkinSize, kSkinSize});
    auto& item = object.AddComponent<CarSkinItemUI>();
    SceneObject& select = AddImage(object, "BgSelect", ShapeSprite(Shape::Round), kFrame).Object();
    select.Transform().Stretch(-8.f, -8.f, -8.f, -8.f);
    item.BgSelect = &select;
    // Has the same bounds as the selection frame and is drawn after it, so where both are shown
    // the gold one is seen. The plate then covers all but the 8 unit rim.
    SceneObject& randoming = AddImage(object, "BgRandoming", ShapeSprite(Shape::Round), kGold).Object();
    randoming.Transform().Stretch(-8.f, -8.f, -8.f, -8.f);
    item.BgRandoming = &randoming;
    engine::Image& plate = AddImage(object, "Plate", ShapeSprite(Shape::Round), kSkyTop, true);
    plate.Transform().Stretch();
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &plate;
    button.onClick.AddListener([&item] { item.OnClick(); });
    item.Icon = &AddPicture(object, "Icon", "lock", 84.f);
    // The lock picture is also kept on the item, so that the component can go back to it after
    // changing the icon.
    item.UnlockSprite = Picture("lock");
    // Created last so that the sparkles play over the plate and the icon.
    SceneObject& burst = SceneObject::Create("Anim", &object);
    burst.Transform().Stretch();
    burst.AddComponent<engine::CanvasGroup>();
    AddPicture(burst, "Sparkles", "ui_sparkles", kSkinSize);
    item.Anim = &burst.AddComponent<engine::Animator>();
    item.Anim->SetController(&Animations().unlockController);
    return item;
}

}  // namespace

SceneObject& BuildRideBadge(SceneObject& parent, Vec2 centre, float size) {
    SceneObject& ride = SceneObject::Create("Ride", &parent);
    ride.Transform().Place({0.f, 0.f}, centre, {size, size});
    // Passes -1 as the skin id, whereas the skin car templates pass the id of one particular skin.
    AddRide(ride, size, -1);
    return ride;
}

SceneObject& BuildSkinPicker(SceneObject* parent) {
    constexpr Vec2 kPanelSize{640.f, 960.f};
    Panel panel = BuildPanelScreen(parent, "SkinPicker", "ride.title", kPanelSize);
    auto& picker = panel.root->AddComponent<SkinPicker>();
    SceneObject& stage = AddImage(*panel.card, "Stage", ShapeSprite(Shape::Round), kSkyTop).Object();
    PlaceOn(stage, {kPanelSize.x * 0.5f, 745.f}, {300.f, 200.f});
    // In the stage's own units, 150 and 100 are the middle of its 300 by 200.
    BuildRideBadge(stage, {150.f, 100.f}, 180.f);
    for (int i = 0; i < kPickerSlots; ++i) {
        // The 1.5 is half of one less than four columns, giving centres at 101, 247, 393 and 539.
        // It must change along with kPickerColumns.
        const float x = kPanelSize.x * 0.5f + (static_cast<float>(i % kPickerColumns) - 1.5f) * kSkinPitch;
        // Twelve slots in fours make rows at 540, 394 and 248. The last row's plates end at 184,
        // just above the surprise button's top edge at 134 + 48 = 182.
        const float y = 540.f - static_cast<float>(i / kPickerColumns) * kSkinPitch;
        // Items are stored by slot number, row by row from the top left.
        picker.Items.push_back(&BuildSkinButton(*panel.card, i, {x, y}));
    }
    engine::Button& random = AddKeyButton(*panel.card, "BtnRandom", "ride.surprise",
                                          {kGold, kInk, Shape::Pill, 32.f, "ui_sparkles", 44.f});
    PlaceOn(random, {kPanelSize.x * 0.5f, 134.f}, {380.f, 96.f});
    random.onClick.AddListener([&picker] { picker.OnClickRandom(); });
    picker.Hint = &AddCaption(*panel.card, "Hint", "shop.hint", 30.f, kSoftInk);
    PlaceOn(*picker.Hint, {kPanelSize.x * 0.5f, 52.f}, {kPanelSize.x - 60.f, 50.f});
    AddCloseButton(panel, [&picker] { picker.OnClickClose(); });
    return *panel.root;
}

SceneObject& BuildSkinReward(SceneObject* parent) {
    constexpr Vec2 kPanelSize{600.f, 760.f};
    Panel panel = BuildPanelScreen(parent, "SkinReward", "skin.title", kPanelSize);
    auto& reward = panel.root->AddComponent<SkinReward>();
    SceneObject& card = *panel.card;

    SceneObject& stage = AddImage(card, "Stage", ShapeSprite(Shape::Round), kSkyTop).Object();
    PlaceOn(stage, {kPanelSize.x * 0.5f, 500.f}, {340.f, 260.f});
    SceneObject& holder = SceneObject::Create("CarSkinParent", &stage);
    // The insets leave 280 by 220 of the stage, enough for a car template drawn at 200. The holder
    // stays empty here.
    holder.Transform().Stretch(30.f, 20.f, 30.f, 20.f);
    reward.CarSkinParent = &holder;
    SceneObject& burst = SceneObject::Create("Unlock", &stage);
    burst.Transform().Stretch();
    burst.AddComponent<engine::CanvasGroup>();
    AddPicture(burst, "Sparkles", "ui_sparkles", 240.f);
    reward.UnlockAnim = &burst.AddComponent<engine::Animator>();
    reward.UnlockAnim->SetController(&Animations().unlockController);
    // Switched off once fully set up; it lies over the holder, so it plays in front of the car
    // when shown.
    burst.SetActive(false);

    // Room for two lines of larger text between the button and the stage.
    reward.Caption = &AddCaption(card, "Caption", "skin.offer", 32.f, kSoftInk);
    PlaceOn(*reward.Caption, {kPanelSize.x * 0.5f, 326.f}, {kPanelSize.x - 60.f, 92.f});

    engine::Button& get = AddKeyButton(card, "BtnGet", "skin.get",
                                       {kPurple, Color::White(), Shape::Pill, 52.f, "ui_clapper", 64.f});
    PlaceOn(get, {kPanelSize.x * 0.5f, 220.f}, {400.f, 120.f});
    auto& video = get.Object().AddComponent<VideoButton>();
    video.Placement = AdPlacement::Shop;
    video.Button = &get;
    engine::Text& loading = AddCaption(get.Object(), "Loading", "video.loading", 28.f, kSoftInk);
    loading.Transform().Place({0.5f, 0.f}, {0.f, -28.f}, {400.f, 40.f});
    video.Loading = &loading.Object();
    get.onClick.AddListener([&reward] { reward.OnClickGet(); });
    reward.VideoButton = &video;

    engine::Button& noThanks =
        AddKeyButton(card, "BtnNoThank", "common.no_thanks", {kTrack, kSoftInk, Shape::Pill, 38.f, {}, 0.f});
    // Low enough that its label clears the caption under GET while the video loads, in every language.
    PlaceOn(noThanks, {kPanelSize.x * 0.5f, 72.f}, {320.f, 90.f});
    noThanks.onClick.AddListener([&reward] { reward.OnClickNoThank(); });
    reward.BtnNoThank = &noThanks.Object();
    // Starts hidden, which also keeps the back action from declining before the offer can be
    // refused by touch.
    noThanks.Object().SetActive(false);

    // Over everything once the player has chosen, so that nothing takes a second tap.
    engine::Image& mask = AddImage(*panel.root, "TouchMaskTop", nullptr, Color::Clear(), true);
    mask.Transform().Stretch();
    reward.TouchMask = &mask.Object();
    // Back does what No thanks does, once it is offered and while the player has not chosen.
    panel.root->AddComponent<BackAction>().Answer = [&reward] {
        if (reward.BtnNoThank->ActiveSelf() && !reward.TouchMask->ActiveSelf()) reward.OnClickNoThank();
        return true;
    };
    return *panel.root;
}

// Each template captures a copy of the skin's id, so it stays valid even if SkinList is later
// moved or changed. The key uses Prefab while the ride uses SkinId, so both must belong to the
// same entry.
void RegisterSkinCars(const SkinManager& skins) {
    engine::Resources& assets = engine::Runtime::Current().Assets();
    for (const CarSkinInfo& skin : skins.SkinList) {
        const int id = skin.SkinId;
        assets.RegisterTemplate("cars/" + skin.Prefab, [id](SceneObject* parent) -> SceneObject& {
            SceneObject& car = SceneObject::Create("SkinCar", parent);
            // Fills whichever parent it is created under, but the ride inside keeps its fixed size
            // of 200 and does not shrink for a smaller one.
            car.Transform().Stretch();
            AddRide(car, 200.f, id);
            return car;
        });
    }
}

}  // namespace app::game
