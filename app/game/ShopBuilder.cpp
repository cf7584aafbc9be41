/*
 * Lays out the shop screen and registers the car pictures that other code can create by name. The
 * ShopScreen component is added first, and the helpers then fill its lists and pointers as they
 * create tabs, slots, dots and price buttons, so the order of creation becomes the order in those
 * lists. One fixed set of slots is shared by the tabs; each tab carries a page component pointing
 * at the catalogue it reads. The catalogues stay owned by ShopCatalogues and are held here as
 * plain pointers, so they have to outlive the screen.
 */
#include "app/game/ShopBuilder.h"

#include <string>

#include "app/game/PanelScreen.h"
#include "app/game/Style.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopCatalogues.h"
#include "shop/ShopPage.h"
#include "shop/ShopScreen.h"
#include "shop/UIShopItem.h"
#include "ui/VideoButton.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kPanelSize{660.f, 1120.f};
constexpr float kSlotSize = 184.f;
// The pitch leaves 20 units between slots of 184. Three columns take 3 * 184 + 2 * 20 = 592 of the
// panel's 660, a margin of 34 on each side.
constexpr float kSlotPitch = 204.f;
constexpr float kGridTop = 800.f;
constexpr int kColumns = 3;
constexpr int kMaxPageDots = 4;
constexpr Color kActiveTab = kOrange;
constexpr Color kInactiveTab = kTrack;

// Built on the first call and kept for the whole run, so the animators can hold a plain pointer to
// it, and each shop screen opened later shares the same controller.
const engine::AnimatorController& ShopController() {
    static const engine::AnimatorController controller = [] {
        engine::AnimatorController built;
        built.name = "Shop";
        built.AddBool("page_controls", false);
        built.AddState("Open", nullptr);
        return built;
    }();
    return controller;
}

// Children are created from back to front: frame, plate, icon, lock tint, tick, ad label. Changing
// the order changes what covers what.
UIShopItem& BuildSlot(SceneObject& area, int index, Vec2 centre) {
    SceneObject& slot = SceneObject::Create("Slot" + std::to_string(index), &area);
    slot.Transform().Place({0.f, 0.f}, centre, {kSlotSize, kSlotSize});
    auto& item = slot.AddComponent<UIShopItem>();
    SceneObject& frame = AddImage(slot, "SelectFrame", ShapeSprite(Shape::Round), kFrame).Object();
    // Negative insets grow the frame by 8 on each side, to 200 by 200. The plate drawn over it
    // hides the middle, so it shows as a rim, and frames of neighbouring slots stay 4 units apart.
    frame.Transform().Stretch(-8.f, -8.f, -8.f, -8.f);
    item.SelectFrame = &frame;
    engine::Image& plate = AddImage(slot, "Plate", ShapeSprite(Shape::Round), kSkyTop, true);
    plate.Transform().Stretch();
    auto& button = slot.AddComponent<engine::Button>();
    button.targetGraphic = &plate;
    button.onClick.AddListener([&item] { item.OnClick(); });
    item.Icon = &AddPicture(slot, "Icon", "car", 124.f);

    SceneObject& lock = AddImage(slot, "Lock", ShapeSprite(Shape::Round), kInk.WithAlpha(0.35f)).Object();
    lock.Transform().Stretch();
    engine::Image& padlock = AddPicture(lock, "Padlock", "lock", 52.f);
    // Anchored to the slot's lower right corner, which leaves the lower left for the ad label and
    // the upper right for the tick.
    padlock.Transform().anchorMin = padlock.Transform().anchorMax = {1.f, 0.f};
    padlock.Transform().anchoredPosition = {-30.f, 30.f};
    item.Lock = &lock;

    SceneObject& current = AddImage(slot, "CurrentIcon", ShapeSprite(Shape::Circle), kGreen).Object();
    current.Transform().Place({1.f, 1.f}, {-26.f, -26.f}, {48.f, 48.f});
    AddPicture(current, "Check", "ui_check", 40.f);
    item.CurrentIcon = &current;

    SceneObject& ad = AddImage(slot, "Ad", ShapeSprite(Shape::Pill), kPurple).Object();
    ad.Transform().Place({0.f, 0.f}, {70.f, 30.f}, {120.f, 44.f});
    engine::Image& clapper = AddPicture(ad, "Clapper", "ui_clapper", 32.f);
    clapper.Transform().anchorMin = clapper.Transform().anchorMax = {0.f, 0.5f};
    clapper.Transform().anchoredPosition = {24.f, 0.f};
    engine::Text& progress = AddText(ad, "AdText", "0/1", 28.f, Color::White(), true);
    progress.Transform().Stretch(44.f, 0.f, 6.f, 0.f);
    item.Ad = &ad;
    item.AdText = &progress;
    return item;
}

// Page must offer Name, TabBg and OnClickTab, and its pointer must convert to the element type of
// ShopScreen's Pages. The new page is appended there, so the order of the BuildTab calls decides
// each page's index.
template <class Page>
Page& BuildTab(SceneObject& card, const char* name, const char* titleKey, const char* icon, float x,
               ShopScreen& shop) {
    SceneObject& tab = SceneObject::Create(name, &card);
    // Tabs are 210 wide and the callers place them 212 apart, at 118, 330 and 542, which leaves a
    // gap of 2 between them and 13 at the panel's sides.
    PlaceOn(tab, {x, 880.f}, {210.f, 96.f});
    engine::Image& bg = AddImage(tab, "TabBg", ShapeSprite(Shape::Pill), kInactiveTab, true);
    bg.Transform().Stretch();
    engine::Image& picture = AddPicture(tab, "Icon", icon, 48.f);
    picture.Transform().anchorMin = picture.Transform().anchorMax = {0.f, 0.5f};
    picture.Transform().anchoredPosition = {40.f, 0.f};
    engine::Text& label = AddCaption(tab, "Label", titleKey, 23.f, kInk, true);
    label.Transform().Stretch(60.f, 0.f, 4.f, 0.f);
    auto& page = tab.AddComponent<Page>();
    // This stores the text key, such as "shop.tab.cars", and not the translated caption.
    page.Name = titleKey;
    page.TabBg = &bg;
    auto& button = tab.AddComponent<engine::Button>();
    button.targetGraphic = &bg;
    button.onClick.AddListener([&page] { page.OnClickTab(); });
    shop.Pages.push_back(&page);
    return page;
}

// A wide button with the coin icon and a price label; the label is listed among the price labels.
engine::Button& BuildPriceButton(SceneObject& card, const char* name, const char* captionKey, Color face,
                                 ShopScreen& shop) {
    engine::Button& button = AddButton(card, name, "", {face, Color::White(), Shape::Pill, 44.f, {}, 0.f});
    // The buy, too-few and video buttons share this very place, so ShopScreen must show at most
    // one of them at a time.
    PlaceOn(button, {kPanelSize.x * 0.5f, 110.f}, {440.f, 116.f});
    engine::Image& coin = AddPicture(button.Object(), "Coin", "ui_coin", 60.f);
    coin.Transform().anchorMin = coin.Transform().anchorMax = {0.f, 0.5f};
    coin.Transform().anchoredPosition = {60.f, 0.f};
    engine::Text& price = AddText(button.Object(), "Price", "0", 48.f, Color::White(), true);
    price.alignment = engine::TextAlign::Left;
    // The price starts at 104 and is aligned left, while the caption ends at 400 and is aligned
    // right, so the two grow towards each other. A longer price or caption needs both insets
    // checked.
    price.Transform().Stretch(104.f, 0.f, 200.f, 0.f);
    engine::Text& label = AddCaption(button.Object(), "Label", captionKey, 36.f, Color::White(), true);
    label.alignment = engine::TextAlign::Right;
    label.Transform().Stretch(200.f, 0.f, 40.f, 0.f);
    // Both price buttons list their label here, so a price has to be written to each entry and not
    // just to the visible button's.
    shop.BtnBuyCoinTexts.push_back(&price);
    button.Object().SetActive(false);
    return button;
}

// The two previews fill the band between the buttons, whose top is at 168, and the page dots,
// which begin at 357: at 262 with a height of 150 they span 187 to 337.
void BuildPreview(SceneObject& card, ShopScreen& shop) {
    SceneObject& wheel = AddImage(card, "SteerWheelPreview", ShapeSprite(Shape::Round), kSkyTop).Object();
    PlaceOn(wheel, {200.f, 262.f}, {180.f, 150.f});
    shop.SteerWheelImg = &AddPicture(wheel, "SteerWheel", "wheel_helm", 120.f);
    shop.SteerWheelPreview = &wheel;
    SceneObject& gear = AddImage(card, "GearPreview", ShapeSprite(Shape::Round), kSkyTop).Object();
    PlaceOn(gear, {460.f, 262.f}, {260.f, 150.f});
    shop.GearRailImg = &AddPicture(gear, "GearRail", "rail_slider", 110.f);
    // Measured from the plate's middle, the 110 wide rail ends at -1 and the stick begins at 7, so
    // they stand side by side without touching.
    shop.GearRailImg->Transform().anchoredPosition = {-56.f, 0.f};
    shop.GearStickImg = &AddPicture(gear, "GearStick", "stick_joystick", 110.f);
    shop.GearStickImg->Transform().anchoredPosition = {62.f, 0.f};
    shop.GearPreview = &gear;
}

}  // namespace

SceneObject& BuildShopScreen(SceneObject* parent) {
    Panel panel = BuildPanelScreen(parent, "ShopScreen", "shop.title", kPanelSize);
    SceneObject& card = *panel.card;
    auto& shop = panel.root->AddComponent<ShopScreen>();
    // Depends on BuildPanelScreen creating a child named "Title" with a Text on it.
    shop.Title = card.Find("Title")->GetComponent<engine::Text>();
    // Order matters: the active colour comes first, the inactive one second.
    shop.TabBgColors = {kActiveTab, kInactiveTab};
    shop.Anim = &panel.root->AddComponent<engine::Animator>();
    shop.Anim->SetController(&ShopController());

    SceneObject& balance = AddImage(card, "Balance", ShapeSprite(Shape::Pill), kTrack).Object();
    PlaceOn(balance, {kPanelSize.x * 0.5f, 975.f}, {240.f, 72.f});
    engine::Image& coin = AddPicture(balance, "Coin", "ui_coin", 52.f);
    coin.Transform().anchorMin = coin.Transform().anchorMax = {0.f, 0.5f};
    coin.Transform().anchoredPosition = {40.f, 0.f};
    shop.Balance = &AddText(balance, "Coins", "0", 40.f, kInk, true);
    shop.Balance->Transform().Stretch(72.f, 0.f, 16.f, 0.f);

    ShopCatalogues* catalogues = ShopCatalogues::Instance;
    // With no catalogues loaded the pages get a null Data and the screen is still built.
    ShopCars* cars = catalogues != nullptr ? catalogues->Cars.get() : nullptr;
    auto& carPage = BuildTab<ShopPage_Car>(card, "TabCars", "shop.tab.cars", "car", 118.f, shop);
    carPage.Data = cars;
    auto& colourPage =
        BuildTab<ShopPage_Colours>(card, "TabColours", "shop.tab.colours", "ui_palette", 330.f, shop);
    colourPage.Data = cars;
    // The colours tab reads the same car catalogue and also points at the cars page, so the cars
    // tab has to be built before it.
    colourPage.PageCar = &carPage;
    auto& controlPage =
        BuildTab<ShopPage_Controls>(card, "TabControls", "shop.tab.controls", "wheel_helm", 542.f, shop);
    controlPage.Data = catalogues != nullptr ? catalogues->Controls.get() : nullptr;

    // The swipe area: the item grid, clear but there to be measured.
    SceneObject& area = SceneObject::Create("PageRect", &card);
    // The bottom edge works out as 800 - 408 + 204 - 184 = 412, exactly the lower edge of the
    // second row. The pivot at the corner makes this the area's lower left point, and the height
    // of 408 takes it to 820, 20 above the slots.
    area.Transform().Place({0.f, 0.f}, {0.f, kGridTop - 2.f * kSlotPitch + kSlotPitch - kSlotSize},
                           {kPanelSize.x, 2.f * kSlotPitch}, {0.f, 0.f});
    shop.PageRect = &area;
    for (int i = 0; i < ShopPage::kItemsPerPage; ++i) {
        // The column minus 1 gives -1, 0 and 1, so the centres are 126, 330 and 534. That 1 is the
        // middle of three columns and must change along with kColumns.
        const float x = kPanelSize.x * 0.5f + static_cast<float>(i % kColumns - 1) * kSlotPitch;
        // The rows are centred at 800 - 92 = 708 and, one pitch lower, at 504. The slots become
        // children of the card; PageRect holds none of them.
        const float y = kGridTop - kSlotSize * 0.5f - static_cast<float>(i / kColumns) * kSlotPitch;
        UIShopItem& slot = BuildSlot(card, i, {x, y});
        shop.ShopItems.push_back(&slot);
    }

    SceneObject& dots = SceneObject::Create("PagePoints", &card);
    PlaceOn(dots, {kPanelSize.x * 0.5f, 372.f}, {kPanelSize.x, 30.f});
    for (int i = 0; i < kMaxPageDots; ++i) {
        // Centres the four dots on the panel, at -60, -20, 20 and 60 from its middle.
        const float x = (static_cast<float>(i) - (kMaxPageDots - 1) * 0.5f) * 40.f;
        SceneObject& dot =
            AddImage(dots, "Dot" + std::to_string(i), ShapeSprite(Shape::Circle), kTrack).Object();
        dot.Transform().Place({0.5f, 0.5f}, {x, 0.f}, {22.f, 22.f});
        SceneObject& marker = AddImage(dot, "Marker", ShapeSprite(Shape::Circle), kOrange).Object();
        marker.Transform().Stretch();
        // Dot and marker are pushed together, so the same index in both lists means the same page.
        shop.PagePoints.push_back(&dot);
        shop.PageSelectPoints.push_back(&marker);
    }

    BuildPreview(card, shop);

    shop.BtnBuy = &BuildPriceButton(card, "BtnBuy", "shop.buy_button", kGreen, shop);
    shop.BtnBuy->onClick.AddListener([&shop] { shop.OnClickBuy(); });
    // Unlike BtnBuy, this one gets no click listener here.
    shop.BtnBuyNoMoney = &BuildPriceButton(card, "BtnBuyNoMoney", "shop.too_few", kLockedInk, shop);
    engine::Button& video = AddKeyButton(card, "BtnVideo", "shop.watch_video",
                                         {kPurple, Color::White(), Shape::Pill, 40.f, "ui_clapper", 60.f});
    PlaceOn(video, {kPanelSize.x * 0.5f, 110.f}, {440.f, 116.f});
    auto& videoButton = video.Object().AddComponent<VideoButton>();
    videoButton.Placement = AdPlacement::Shop;
    videoButton.Button = &video;
    engine::Text& loading = AddCaption(video.Object(), "Loading", "video.loading", 28.f, kSoftInk);
    // Hangs below the button: the button's lower edge is at 52, so this line is centred at 24 and
    // spans 4 to 44, still inside the panel.
    loading.Transform().Place({0.5f, 0.f}, {0.f, -28.f}, {440.f, 40.f});
    videoButton.Loading = &loading.Object();
    video.onClick.AddListener([&shop] { shop.OnClickWatchVideo(); });
    shop.BtnVideo = &video;
    video.Object().SetActive(false);

    AddCloseButton(panel, [&shop] { shop.OnClickClose(); });
    return *panel.root;
}

void RegisterVehicleTemplates(const ShopCars& cars) {
    engine::Resources& assets = engine::Runtime::Current().Assets();
    for (const ShopCarData& car : cars.DataList) {
        // The template captures the sprite pointer, not the car entry, so it does not depend on
        // the list staying in place, but the sprite must live as long as the template. A later
        // change of the entry's Icon is not seen.
        const engine::Sprite* icon = car.Icon;
        // The key comes from the car's name, so names have to differ from one another.
        assets.RegisterTemplate("Vehicles/" + car.Name, [icon](SceneObject* parent) -> SceneObject& {
            SceneObject& vehicle = SceneObject::Create("Vehicle", parent);
            vehicle.Transform().Stretch();
            auto& picture = vehicle.AddComponent<engine::Image>();
            picture.SetSprite(icon);
            picture.preserveAspect = true;
            // Lets touches pass through the picture to whatever lies beneath it.
            picture.raycastTarget = false;
            return vehicle;
        });
    }
}

}  // namespace app::game
