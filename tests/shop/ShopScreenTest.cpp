// The shop screen's rules that a whole session does not pin: what Buy refuses, the events of each kind
// of purchase, paint only for an owned car, placeholders, where a swipe must start, and a video closed
// early.
#include "engine/input/Input.h"
#include "shop/ShopCatalogues.h"
#include "shop/ShopPage.h"
#include "shop/ShopScreen.h"
#include "shop/ShopVideoUnlock.h"
#include "shop/UIShopItem.h"
#include "ui/ScreenFixture.h"

namespace screens_test {
namespace {

class ShopScreenTest : public ScreenTest {
protected:
    // Catalogues of 8 cars (car 1 a video car, each with 2 colours) and 3 controls, and a shop over them.
    void BuildShop() {
        Build();
        engine::BuildScope scope(rt);
        auto& catalogues = engine::SceneObject::Create("Catalogues").AddComponent<ShopCatalogues>();
        for (int i = 0; i < 8; ++i) {
            ShopCarData car;
            car.Coin = 100;
            car.WatchVideo = i == 1;
            car.VideoCount = 2;
            car.Colours.resize(2);
            car.Colours[1].Index = 1;
            car.Colours[1].Coin = 30;
            catalogues.Cars->DataList.push_back(car);
        }
        catalogues.Controls->DataList.resize(3);
        catalogues.Controls->DataList[2].Coin = 70;

        engine::SceneObject& root = engine::SceneObject::Create("Shop", top);
        root.Transform().Stretch();
        shop = &root.AddComponent<ShopScreen>();
        area = &engine::SceneObject::Create("PageRect", &root);
        area->Transform().Place({0.f, 0.f}, {100.f, 400.f}, {500.f, 400.f}, {0.f, 0.f});
        shop->PageRect = area;
        auto& cars = engine::SceneObject::Create("Cars", &root).AddComponent<ShopPage_Car>();
        cars.Data = catalogues.Cars.get();
        auto& colours = engine::SceneObject::Create("Colours", &root).AddComponent<ShopPage_Colours>();
        colours.Data = catalogues.Cars.get();
        colours.PageCar = &cars;
        auto& controls = engine::SceneObject::Create("Controls", &root).AddComponent<ShopPage_Controls>();
        controls.Data = catalogues.Controls.get();
        shop->Pages = {&cars, &colours, &controls};
        for (int i = 0; i < 6; ++i)
            shop->ShopItems.push_back(
                &engine::SceneObject::Create("Slot" + std::to_string(i), &root).AddComponent<UIShopItem>());
        shop->BtnBuy = &engine::SceneObject::Create("Buy", &root).AddComponent<engine::Button>();
        shop->BtnBuyNoMoney = &engine::SceneObject::Create("NoMoney", &root).AddComponent<engine::Button>();
        shop->BtnVideo = &engine::SceneObject::Create("Video", &root).AddComponent<engine::Button>();
    }

    ShopCars& Cars() { return *ShopCatalogues::Instance->Cars; }
    void Select(int slot) { shop->m_currentPage->OnSelect(shop->ShopItems[static_cast<size_t>(slot)]); }

    ShopScreen* shop = nullptr;
    engine::SceneObject* area = nullptr;
};

TEST_F(ShopScreenTest, BuyRefusesOwnedVideoAndUnaffordableItems) {
    BuildShop();
    Frames();
    Profile().Coins.SetValue(99);
    const std::string record = engine::Prefs::GetString("ShopCars");
    for (int slot : {0, 1, 2}) {
        Select(slot);
        shop->OnClickBuy();
    }
    EXPECT_EQ(Profile().Coins.Value(), 99);
    EXPECT_TRUE(Cars().DataList[1].Lock);
    EXPECT_TRUE(Cars().DataList[2].Lock);
    EXPECT_EQ(engine::Prefs::GetString("ShopCars"), record);
    EXPECT_TRUE(shop->BtnBuyNoMoney->Object().ActiveSelf());
}

TEST_F(ShopScreenTest, EachKindOfPurchaseSendsItsEvents) {
    BuildShop();
    Frames();
    Profile().Coins.SetValue(1000);
    Select(2);
    shop->OnClickBuy();
    shop->SetPage(shop->Pages[1]);  // the colours of car 2, just bought
    Select(1);
    shop->OnClickBuy();
    EXPECT_EQ(Cars().DataList[2].GetCurrentColour(), 1);
    shop->SetPage(shop->Pages[2]);
    Select(2);
    shop->OnClickBuy();
    EXPECT_EQ(Profile().Coins.Value(), 1000 - 100 - 30 - 70);
    const auto events = Events();
    for (const char* e :
         {"start shop_car/car_2", "start shop_color/color_2_1", "start shop_steer/steer_2", "resource gold"})
        EXPECT_EQ(std::count(events.begin(), events.end(), e), 1) << e;
    EXPECT_EQ(Profile().CarSkin.Value(), 2) << "a control leaves the car alone";
}

TEST_F(ShopScreenTest, PaintIsOfferedOnlyForACarThePlayerOwns) {
    BuildShop();
    Frames();
    Profile().Coins.SetValue(1000);
    Select(2);  // a locked car, looked at and not bought
    shop->SetPage(shop->Pages[1]);
    auto& colours = *static_cast<ShopPage_Colours*>(shop->Pages[1]);
    EXPECT_EQ(colours.ShopCarData(), &Cars().DataList[0]) << "the page shows the car in use";
    Select(1);
    shop->OnClickBuy();
    EXPECT_FALSE(Cars().DataList[0].Colours[1].Lock);
    EXPECT_TRUE(Cars().DataList[2].Colours[1].Lock);
    EXPECT_EQ(Profile().Coins.Value(), 970);

    // However a locked car's paint is reached, it is neither offered, sold nor unlocked by a video.
    ShopCarData& locked = Cars().DataList[2];
    UIShopItem& slot = *shop->ShopItems[1];
    slot.SetData(&colours, &Cars(), &locked, &locked.Colours[1]);
    colours.OnSelect(&slot);
    EXPECT_FALSE(shop->BtnBuy->Object().ActiveSelf());
    EXPECT_FALSE(shop->BtnBuyNoMoney->Object().ActiveSelf());
    slot.Buy();
    OnUnlockVideo({static_cast<int>(UIShopItem::ShopType::Colour), &Cars(), &locked, &locked.Colours[1]},
                  true, true);
    EXPECT_TRUE(locked.Colours[1].Lock);
    EXPECT_EQ(locked.Colours[1].VideoWatched, 0);
    EXPECT_EQ(Profile().Coins.Value(), 970);
}

TEST_F(ShopScreenTest, APlaceholderIsShownLockedAndCanBeNeitherBoughtNorEquipped) {
    BuildShop();
    Cars().DataList[2].Placeholder = true;
    Cars().DataList[3].Placeholder = true;
    Cars().DataList[3].Lock = false;  // even one whose record says it is owned
    Frames();
    Profile().Coins.SetValue(1000);
    for (int slot : {2, 3}) {
        Select(slot);
        EXPECT_FALSE(shop->BtnBuy->Object().ActiveSelf()) << slot;
        EXPECT_FALSE(shop->BtnBuyNoMoney->Object().ActiveSelf()) << slot;
        EXPECT_FALSE(shop->BtnVideo->Object().ActiveSelf()) << slot;
        shop->OnClickBuy();
    }
    EXPECT_EQ(Profile().Coins.Value(), 1000);
    EXPECT_TRUE(Cars().DataList[2].Lock);
    EXPECT_EQ(Cars().GetCurrent(), 0);
}

TEST_F(ShopScreenTest, OnlyALongSwipeStartingOnThePageAreaPages) {
    BuildShop();
    Frames();
    ShopPage& page = *shop->m_currentPage;
    shop->OnFingerUp({{300.f, 300.f}, {0.f, 300.f}});  // starts under the area
    EXPECT_EQ(page.itemStartIdx, 0);
    shop->OnFingerUp({{500.f, 600.f}, {440.f, 600.f}});  // a twelfth of the width
    EXPECT_EQ(page.itemStartIdx, 0);
    shop->OnFingerUp({{500.f, 600.f}, {200.f, 600.f}});
    EXPECT_EQ(page.itemStartIdx, 6);
    EXPECT_FALSE(shop->ShopItems[2]->Object().ActiveSelf()) << "8 cars: two on the second page";
    shop->OnFingerUp({{200.f, 600.f}, {500.f, 600.f}});
    EXPECT_EQ(page.itemStartIdx, 0);
}

TEST_F(ShopScreenTest, AVideoCountsOnlyWhenWatchedToTheEnd) {
    BuildShop();
    Frames();
    ShopCarData& car = Cars().DataList[1];
    Select(1);
    EXPECT_TRUE(shop->BtnVideo->Object().ActiveSelf());
    const ShopVideoUnlock unlock{0, &Cars(), nullptr, &car};
    OnUnlockVideo(unlock, true, false);
    OnUnlockVideo(unlock, false, false);
    EXPECT_EQ(car.VideoWatched, 0);
    OnUnlockVideo(unlock, true, true);
    EXPECT_TRUE(car.Lock);
    OnUnlockVideo(unlock, true, true);
    EXPECT_FALSE(car.Lock);
    EXPECT_EQ(Cars().GetCurrent(), 1);
    EXPECT_EQ(Profile().CarSkin.Value(), 1);
    EXPECT_FALSE(shop->BtnVideo->Object().ActiveSelf()) << "the open shop follows";
    EXPECT_NE(engine::Prefs::GetString("ShopCars").find(R"("VideoWatched":2)"), std::string::npos);
}

}  // namespace
}  // namespace screens_test
