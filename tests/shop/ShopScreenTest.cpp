// The shop screen's rules that a whole session does not pin: what Buy refuses, the events of each kind
// of purchase, a purchase killed after each of its commits, equipping saves at once, paint only for an
// owned car, placeholders, where a swipe must start, and a video closed early.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/input/Input.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/SqlitePrefs.h"
#include "shop/ShopCatalogues.h"
#include "shop/ShopPage.h"
#include "shop/ShopScreen.h"
#include "shop/ShopVideoUnlock.h"
#include "shop/UIShopItem.h"
#include "ui/ScreenFixture.h"

namespace screens_test {
namespace {

namespace fs = std::filesystem;

// A store on disk that, once armed, kills the process right after its n-th commit (a set outside a
// batch, or the end of a batch), as the system or a flat battery might.
class KilledAfterCommits final : public engine::PrefsStore {
public:
    explicit KilledAfterCommits(std::unique_ptr<engine::PrefsStore> inner) : inner_(std::move(inner)) {}
    // Counting starts at this call. Until then left_ is 0 and writes pass through uncounted, so a
    // test can set up its shop freely first.
    void Arm(int commits) { left_ = commits; }

    // Each write goes to the inner store before it is counted, so the kill falls after the change
    // has been made.
    void SetInt(std::string_view key, int value) override {
        inner_->SetInt(key, value);
        Committed();
    }
    void SetFloat(std::string_view key, float value) override {
        inner_->SetFloat(key, value);
        Committed();
    }
    void SetString(std::string_view key, std::string_view value) override {
        inner_->SetString(key, value);
        Committed();
    }
    // Reads go straight to the inner store and do not count as commits.
    int GetInt(std::string_view key, int fallback) const override { return inner_->GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override {
        return inner_->GetFloat(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_->GetString(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override {
        inner_->DeleteKey(key);
        Committed();
    }
    void DeleteAll() override {
        inner_->DeleteAll();
        Committed();
    }
    std::vector<engine::PrefsEntry> Entries() const override { return inner_->Entries(); }
    void Flush() override { inner_->Flush(); }

protected:
    // Opens a batch on the inner store too, so that it groups the writes; the object is held until
    // EndBatch.
    void BeginBatch() override { batch_ = std::make_unique<engine::PrefsBatch>(*inner_); }
    void EndBatch() override {
        // Ends the inner batch first. Counting before this would kill the process with the batch
        // still open.
        batch_.reset();
        Committed();
    }

private:
    void Committed() {
        // Inside a batch the first test fails and left_ is not touched, so a batch counts once, at
        // its end. After Arm(2), the first commit takes left_ to 1 and the second to 0, which
        // kills. SIGKILL cannot be caught, so no destructor or later flush gets to run.
        if (!InBatch() && left_ > 0 && --left_ == 0) ::raise(SIGKILL);
    }
    std::unique_ptr<engine::PrefsStore> inner_;
    // Declared after inner_ and so destroyed before it, while the store the batch refers to still
    // exists.
    std::unique_ptr<engine::PrefsBatch> batch_;
    int left_ = 0;
};

// Whether the stored record marks the item (or its colour `colour`) as the one in use.
bool StoredUsed(const char* key, size_t item, int colour = -1) {
    ShopData::SaveData record;
    std::string error;
    // EXPECT is used because ASSERT cannot return from a function with a result; a broken record
    // is reported and the checks below go on with what was parsed.
    EXPECT_TRUE(ShopData::FromText(engine::Prefs::GetString(key), record, error)) << error;
    if (item >= record.Datas.size()) return false;
    const ShopItemData::Save& save = record.Datas[item];
    if (colour < 0) return save.Used;
    // The list may be absent or shorter than the colour asked for; both count as not in use.
    return save.SubSaves && static_cast<size_t>(colour) < save.SubSaves->size() &&
           (*save.SubSaves)[static_cast<size_t>(colour)].Used;
}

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
            // Car 1 is the one car sold for videos; the others cost 100 coins.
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
        // Both the car page and the colour page point at the same catalogue, so a car bought on
        // one is seen as owned on the other.
        cars.Data = catalogues.Cars.get();
        auto& colours = engine::SceneObject::Create("Colours", &root).AddComponent<ShopPage_Colours>();
        colours.Data = catalogues.Cars.get();
        colours.PageCar = &cars;
        auto& controls = engine::SceneObject::Create("Controls", &root).AddComponent<ShopPage_Controls>();
        controls.Data = catalogues.Controls.get();
        // The tests pick pages by this order: 0 for cars, 1 for colours, 2 for controls.
        shop->Pages = {&cars, &colours, &controls};
        // Six slots for eight cars make two pages, the second with two cars.
        for (int i = 0; i < 6; ++i)
            shop->ShopItems.push_back(
                &engine::SceneObject::Create("Slot" + std::to_string(i), &root).AddComponent<UIShopItem>());
        shop->BtnBuy = &engine::SceneObject::Create("Buy", &root).AddComponent<engine::Button>();
        shop->BtnBuyNoMoney = &engine::SceneObject::Create("NoMoney", &root).AddComponent<engine::Button>();
        shop->BtnVideo = &engine::SceneObject::Create("Video", &root).AddComponent<engine::Button>();
    }

    ShopCars& Cars() { return *ShopCatalogues::Instance->Cars; }
    // Takes a slot number, not an item number. The two agree on a list's first page, where slot 2
    // shows item 2. It calls the page directly, so no tap is simulated.
    void Select(int slot) { shop->m_currentPage->OnSelect(shop->ShopItems[static_cast<size_t>(slot)]); }

    ShopScreen* shop = nullptr;
    engine::SceneObject* area = nullptr;
};

TEST_F(ShopScreenTest, BuyRefusesOwnedVideoAndUnaffordableItems) {
    BuildShop();
    Frames();
    // One coin less than car 2's price of 100. Slot 0 is refused because it is owned, slot 1
    // because it is a video car, and slot 2 for want of that coin.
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
    // Car 2 was selected last, so the buttons show its state: locked and too dear.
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
    // The car, its colour and the control cost 200 together, which leaves 800.
    EXPECT_EQ(Profile().Coins.Value(), 1000 - 100 - 30 - 70);
    // Events are counted after all three purchases, and each listed text must occur exactly once,
    // "resource gold" included.
    const auto events = Events();
    for (const char* e :
         {"start shop_car/car_2", "start shop_color/color_2_1", "start shop_steer/steer_2", "resource gold"})
        EXPECT_EQ(std::count(events.begin(), events.end(), e), 1) << e;
    EXPECT_EQ(Profile().CarSkin.Value(), 2) << "a control leaves the car alone";
}

TEST_F(ShopScreenTest, APurchaseKilledAfterAnyOfItsCommitsIsKeptWholeOrNotAtAll) {
    const fs::path folder = fs::temp_directory_path() / ("pairlink-shop-kill-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since an old database
    // would make the results meaningless.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // In a child process: car 2 (100 coins) bought out of 250 on a store on disk, killed after the
    // purchase's `commits`-th commit, or just after the purchase when it makes fewer.
    const auto buyKilledAfter = [this](const std::string& path, int commits) {
        auto store = std::make_unique<KilledAfterCommits>(engine::SqlitePrefs::Open(path));
        // The reference is taken before the pointer is moved into the runtime. Moving it does not
        // move the store, so the reference stays valid.
        KilledAfterCommits& killer = *store;
        // Installed before the shop is built, so that the shop's first records are on disk too and
        // a purchase cut off early leaves a complete earlier state.
        rt.SetPrefs(std::move(store));
        BuildShop();
        Frames();
        Profile().Coins.SetValue(250);
        Select(2);
        // Armed after the coins are set and the car is selected, so the commits counted are those
        // of the purchase.
        killer.Arm(commits);
        shop->OnClickBuy();
        ::raise(SIGKILL);
    };
    int bought = 0;
    // A separate database for each count makes every round start from the same state: 250 coins
    // and no purchase.
    for (int commits = 1; commits <= 4; ++commits) {
        SCOPED_TRACE("killed after commit " + std::to_string(commits));
        const std::string path = (folder / (std::to_string(commits) + ".sqlite")).string();
        // The statement runs in a child process, so the kill spares the test and this fixture's
        // shop stays unbuilt between rounds. What the child did can be seen here through the
        // database file alone.
        EXPECT_EXIT(buyKilledAfter(path, commits), ::testing::KilledBySignal(SIGKILL), "");
        auto store = engine::SqlitePrefs::Open(path);
        ASSERT_NE(store, nullptr);
        ShopData::SaveData record;
        std::string error;
        ASSERT_TRUE(ShopData::FromText(store->GetString("ShopCars"), record, error)) << error;
        ASSERT_EQ(record.Datas.size(), 8u);
        // Car 2's lock decides which of two whole states to expect: 150 coins, car marked and
        // CarSkin 2, or 250 coins, car unmarked and CarSkin 0. A mixture, such as coins gone and
        // the car still locked, fails. The fallback of -1 matches neither state, so a missing key
        // fails too.
        const bool kept = !record.Datas[2].Lock;
        EXPECT_EQ(store->GetInt("Coins", -1), kept ? 150 : 250);
        EXPECT_EQ(record.Datas[2].Used, kept) << "bought is equipped";
        EXPECT_EQ(store->GetInt("CarSkin", -1), kept ? 2 : 0);
        bought += kept ? 1 : 0;
    }
    // Without this check the loop would also pass if no purchase were ever stored.
    EXPECT_GT(bought, 0) << "the purchase reaches the store at all";
    fs::remove_all(folder);
}

// The checks read the stored record, not the catalogue in memory. ShopCars::SetCurrent stores
// CarSkin but no record, so the save has to come from selecting the item.
TEST_F(ShopScreenTest, SelectingAnOwnedItemOfEachKindEquipsItAndSavesItsRecordAtOnce) {
    BuildShop();
    Cars().DataList[3].Lock = false;
    Cars().DataList[3].Colours[1].Lock = false;
    ShopCatalogues::Instance->Controls->DataList[1].Lock = false;
    Frames();
    Select(3);
    EXPECT_TRUE(StoredUsed("ShopCars", 3));
    // The mark must leave the previous car in the same save, or the record would show two cars in
    // use.
    EXPECT_FALSE(StoredUsed("ShopCars", 0));
    EXPECT_EQ(engine::Prefs::GetInt("CarSkin", -1), 3);
    shop->SetPage(shop->Pages[1]);  // car 3's colours
    Select(1);
    EXPECT_TRUE(StoredUsed("ShopCars", 3, 1));
    shop->SetPage(shop->Pages[2]);
    Select(1);
    EXPECT_TRUE(StoredUsed("ShopControls", 1));
}

TEST_F(ShopScreenTest, PaintIsOfferedOnlyForACarThePlayerOwns) {
    BuildShop();
    Frames();
    Profile().Coins.SetValue(1000);
    Select(2);  // a locked car, looked at and not bought
    shop->SetPage(shop->Pages[1]);
    // The cast relies on the page order set in BuildShop, where page 1 is the colour page.
    auto& colours = *static_cast<ShopPage_Colours*>(shop->Pages[1]);
    // Selecting a locked car does not equip it, so the colour page stays with car 0 and the paint
    // bought next goes to that car.
    EXPECT_EQ(colours.ShopCarData(), &Cars().DataList[0]) << "the page shows the car in use";
    Select(1);
    shop->OnClickBuy();
    EXPECT_FALSE(Cars().DataList[0].Colours[1].Lock);
    EXPECT_TRUE(Cars().DataList[2].Colours[1].Lock);
    // One colour at 30 coins from 1000; a second charge or the wrong price would show here.
    EXPECT_EQ(Profile().Coins.Value(), 970);

    // However a locked car's paint is reached, it is neither offered, sold nor unlocked by a video.
    ShopCarData& locked = Cars().DataList[2];
    UIShopItem& slot = *shop->ShopItems[1];
    // Ties the slot by hand to a colour of locked car 2, a pairing the page does not offer by
    // itself, to reach the checks behind it.
    slot.SetData(&colours, &Cars(), &locked, &locked.Colours[1]);
    colours.OnSelect(&slot);
    EXPECT_FALSE(shop->BtnBuy->Object().ActiveSelf());
    EXPECT_FALSE(shop->BtnBuyNoMoney->Object().ActiveSelf());
    // Calls the purchase on the slot itself, so the refusal cannot rest on the hidden buttons
    // alone.
    slot.Buy();
    // Reports a video watched to the end, the case that counts for an item that may be unlocked.
    // For this colour neither the count nor the lock may change.
    OnUnlockVideo({static_cast<int>(UIShopItem::ShopType::Colour), &Cars(), &locked, &locked.Colours[1]},
                  true, true);
    EXPECT_TRUE(locked.Colours[1].Lock);
    EXPECT_EQ(locked.Colours[1].VideoWatched, 0);
    EXPECT_EQ(Profile().Coins.Value(), 970);
}

TEST_F(ShopScreenTest, APlaceholderIsShownLockedAndCanBeNeitherBoughtNorEquipped) {
    BuildShop();
    // Car 2 is a locked placeholder and car 3 an unlocked one, so the flag must outweigh the lock
    // in both cases.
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
    // The coins would cover either car, so an unchanged 1000 shows that the refusal does not come
    // from the price.
    EXPECT_EQ(Profile().Coins.Value(), 1000);
    EXPECT_TRUE(Cars().DataList[2].Lock);
    // Selecting an unlocked car normally equips it; for a placeholder, car 0 must stay in use.
    EXPECT_EQ(Cars().GetCurrent(), 0);
}

TEST_F(ShopScreenTest, OnlyALongSwipeStartingOnThePageAreaPages) {
    BuildShop();
    Frames();
    ShopPage& page = *shop->m_currentPage;
    // This swipe is as long as the one that turns the page below, so its start at height 300,
    // outside the area, is the reason it fails.
    shop->OnFingerUp({{300.f, 300.f}, {0.f, 300.f}});  // starts under the area
    EXPECT_EQ(page.itemStartIdx, 0);
    shop->OnFingerUp({{500.f, 600.f}, {440.f, 600.f}});  // a twelfth of the width
    EXPECT_EQ(page.itemStartIdx, 0);
    // Moving 300 units to the left turns one page forward, and the first item shown goes from 0 to
    // 6, one full set of slots.
    shop->OnFingerUp({{500.f, 600.f}, {200.f, 600.f}});
    EXPECT_EQ(page.itemStartIdx, 6);
    EXPECT_FALSE(shop->ShopItems[2]->Object().ActiveSelf()) << "8 cars: two on the second page";
    // The same distance to the right goes back to the first page.
    shop->OnFingerUp({{200.f, 600.f}, {500.f, 600.f}});
    EXPECT_EQ(page.itemStartIdx, 0);
}

TEST_F(ShopScreenTest, AVideoCountsOnlyWhenWatchedToTheEnd) {
    BuildShop();
    Frames();
    ShopCarData& car = Cars().DataList[1];
    Select(1);
    EXPECT_TRUE(shop->BtnVideo->Object().ActiveSelf());
    // For a car the third value is null and the car comes last. For a colour, as in the paint
    // test, the third is its car and the colour comes last.
    const ShopVideoUnlock unlock{0, &Cars(), nullptr, &car};
    // Neither this call nor the next has the last argument true, so neither adds to the count,
    // whatever the other argument says.
    OnUnlockVideo(unlock, true, false);
    OnUnlockVideo(unlock, false, false);
    EXPECT_EQ(car.VideoWatched, 0);
    // The first full video brings the count to 1 of the 2 that the car needs, so the lock stays.
    OnUnlockVideo(unlock, true, true);
    EXPECT_TRUE(car.Lock);
    // The second reaches VideoCount, which unlocks the car and equips it in the same step.
    OnUnlockVideo(unlock, true, true);
    EXPECT_FALSE(car.Lock);
    EXPECT_EQ(Cars().GetCurrent(), 1);
    EXPECT_EQ(Profile().CarSkin.Value(), 1);
    // Nothing is selected again after the unlock; the open page must refresh its buttons by
    // itself.
    EXPECT_FALSE(shop->BtnVideo->Object().ActiveSelf()) << "the open shop follows";
    // Looks for the count in the stored text. No other item has been watched, so a match can come
    // from car 1 alone.
    EXPECT_NE(engine::Prefs::GetString("ShopCars").find(R"("VideoWatched":2)"), std::string::npos);
}

}  // namespace
}  // namespace screens_test
