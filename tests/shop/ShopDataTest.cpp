// The shop catalogues' saved record: start-up from no, odd and broken records, the record's layout,
// equipping, and the authored catalogue files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Game.h"
#include "core/User.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "shop/ShopAssets.h"
#include "shop/ShopData.h"
#include "shop/VehicleConfig.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path compiled in. Only an unset variable falls back; one
// that is set but empty is used as it is.
std::string SourceDir() {
    const char* dir = std::getenv("PAIRLINK_SOURCE_DIR");
    return dir != nullptr ? dir : PAIRLINK_TEST_SOURCE_DIR;
}

// Every test starts with a new runtime. The runtime is a member, so it already exists when the
// constructor's body runs ForgetServices. The console setting is reached through a static call and
// outlives a test, so the destructor turns it back on.
class ShopDataTest : public ::testing::Test {
protected:
    ShopDataTest() {
        engine::Log::SetConsole(false);
        GGame::Game::ForgetServices();
    }
    ~ShopDataTest() override { engine::Log::SetConsole(true); }

    // Three cars of two colours each, every one locked, colour 0 current, as the loader authors them.
    static ShopCars ThreeCars() {
        ShopCars cars;
        for (const char* name : {"a", "b", "c"}) {
            ShopCarData car;
            car.Name = name;
            car.Colours.resize(2);
            // Resizing creates identical colours, so each one needs its index set by hand.
            for (int j = 0; j < 2; ++j) car.Colours[static_cast<size_t>(j)].Index = j;
            car.Colours[0].Used = true;
            cars.DataList.push_back(car);
        }
        return cars;
    }

    engine::Runtime rt;
};

TEST_F(ShopDataTest, FirstRunUnlocksAndEquipsItemZeroAndWritesOneRecordPerItemInFieldOrder) {
    ShopControls controls;
    controls.DataList.resize(2);
    controls.Init();
    EXPECT_FALSE(controls.DataList[0].Lock);
    EXPECT_TRUE(controls.DataList[0].Used);
    EXPECT_TRUE(controls.DataList[1].Lock);
    // The comparison is on the exact text, so reordering the fields or changing the spacing fails
    // here even if the content is the same. Controls have no colours and therefore write an empty
    // SubSaves list.
    EXPECT_EQ(engine::Prefs::GetString("ShopControls"),
              R"({"Datas":[{"Index":0,"Used":true,"Lock":false,"VideoWatched":0,"SubSaves":[]},)"
              R"({"Index":1,"Used":false,"Lock":true,"VideoWatched":0,"SubSaves":[]}]})");

    ShopCars cars = ThreeCars();
    cars.Init();
    ShopData::SaveData record;
    std::string error;
    ASSERT_TRUE(ShopData::FromText(engine::Prefs::GetString("ShopCars"), record, error)) << error;
    ASSERT_EQ(record.Datas.size(), 3u);
    // SubSaves can be absent as well as empty, so it is dereferenced here. For a car it holds one
    // entry per colour.
    ASSERT_EQ(record.Datas[0].SubSaves->size(), 2u);
    EXPECT_TRUE((*record.Datas[0].SubSaves)[0].Used) << "colour 0 current";
    EXPECT_EQ(record.Datas[2].Index, 2);
}

// One start-up case: the stored text, then the car and the colour of car 1 that must be current
// after loading it, and whether the log must mention the record's key.
struct StartUp {
    const char* name;
    const char* record;
    int currentCar;
    int colourOfCar1;
    bool logged;
};

class ShopStartUpTest : public ShopDataTest, public ::testing::WithParamInterface<StartUp> {};

TEST_P(ShopStartUpTest, NormalisesTheRecordAndWritesItBack) {
    const StartUp& c = GetParam();
    // The record has to be stored before Init, which reads it, repairs it and writes it back under
    // the same key.
    engine::Prefs::SetString("ShopCars", c.record);
    ShopCars cars = ThreeCars();
    engine::ScopedLogCapture log;
    cars.Init();
    EXPECT_EQ(cars.GetCurrent(), c.currentCar);
    // The equipped car is held both by the catalogue and by the user's CarSkin, and the two have
    // to agree after loading.
    EXPECT_EQ(GGame::Game::User().CarSkin.Value(), c.currentCar);
    EXPECT_EQ(cars.DataList[1].GetCurrentColour(), c.colourOfCar1);
    EXPECT_FALSE(cars.DataList[0].Lock) << "the first car is always unlocked";
    // Exactly one car may be marked as used, even when the record marks two or none.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cars.DataList[static_cast<size_t>(i)].Used, i == c.currentCar);
    // This checks both ways: a broken record must be logged, and an absent or merely odd one must
    // not be.
    EXPECT_EQ(log.Contains("ShopCars"), c.logged) << log.Text();

    ShopData::SaveData written;
    std::string error;
    ASSERT_TRUE(ShopData::FromText(engine::Prefs::GetString("ShopCars"), written, error)) << error;
    EXPECT_EQ(written.Datas.size(), 3u) << "one record per car, whatever was stored";
    EXPECT_EQ(written.Datas[static_cast<size_t>(c.currentCar)].Used, true);
}

// The colour entries carry no index, so the second one counts as colour 1 by its place in the
// list. Car 1 is unlocked but not used, so car 0 stays current.
constexpr const char* kCar1Colour1 = R"({"Datas":[{}, {"Lock":false,"SubSaves":[{},{"Used":true}]}]})";

// In ExtraEntriesDropped the fourth entry is marked used as well, but there are only three cars,
// so car 2 is the last used one that counts. In TwoUsedTheLaterWins entries 0 and 1 are both used
// and car 1 is equipped. The case names become test names, which googletest limits to letters,
// digits and underscores without repeats.
INSTANTIATE_TEST_SUITE_P(
    Records, ShopStartUpTest,
    ::testing::Values(
        StartUp{"Absent", "", 0, 0, false}, StartUp{"Null", "null", 0, 0, false},
        StartUp{"ExtraEntriesDropped",
                R"({"Datas":[{},{},{"Used":true},{"Used":true,"Lock":false},{"Lock":false}]})", 2, 0, false},
        StartUp{"TwoUsedTheLaterWins", R"({"Datas":[{"Used":true},{"Used":true,"Lock":false},{}]})", 1, 0,
                false},
        StartUp{"ColourByPosition", kCar1Colour1, 0, 1, false},
        StartUp{"EmptySubSavesGiveColourZero", R"({"Datas":[{}, {"SubSaves":[]}]})", 0, 0, false},
        StartUp{"NotJson", "{Datas: oops", 0, 0, true},
        StartUp{"WrongType", R"({"Datas":[{"Used":"yes"}]})", 0, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShopDataTest, ACarRecordWithoutAColourListKeepsTheColours) {
    ShopCarData car;
    car.Colours.resize(2);
    // Colour 1 is chosen because a load that wrongly reset the colour would give 0 and be noticed.
    car.SetCurrentColour(1);
    ShopItemData::Save save;
    // This makes the list absent, not empty: an empty list selects colour 0, as the
    // EmptySubSavesGiveColourZero case shows.
    save.SubSaves.reset();
    car.Load(save);
    EXPECT_EQ(car.GetCurrentColour(), 1);
}

TEST_F(ShopDataTest, EquippingACarSetsCarSkinAndAControlLeavesIt) {
    ShopCars cars = ThreeCars();
    ShopControls controls;
    controls.DataList.resize(3);
    cars.Init();
    controls.Init();
    // Taken after Init has written the record, so any later difference would come from equipping.
    const std::string record = engine::Prefs::GetString("ShopCars");
    cars.SetCurrent(2);
    EXPECT_EQ(GGame::Game::User().CarSkin.Value(), 2);
    EXPECT_EQ(engine::Prefs::GetInt("CarSkin", 0), 2);
    EXPECT_EQ(engine::Prefs::GetString("ShopCars"), record) << "equipping saves no record";
    // Both catalogues share the equipping call, but only cars may change CarSkin, which has to
    // stay at 2.
    controls.SetCurrent(1);
    EXPECT_EQ(GGame::Game::User().CarSkin.Value(), 2);
    EXPECT_EQ(controls.GetCurrentData().Index, 1);
}

TEST_F(ShopDataTest, OutOfRangeCarsCountAsLockedAndTheVehicleIndexIsClamped) {
    ShopCars cars = ThreeCars();
    cars.Init();
    // The indices -1 and 3 lie just outside the two ends of the three-car list.
    EXPECT_TRUE(cars.IsLock(-1));
    EXPECT_TRUE(cars.IsLock(cars.Count()));
    EXPECT_FALSE(cars.IsLock(0));

    VehicleConfig config;
    // With no cars configured there is no index to clamp to, so the answer is null.
    EXPECT_EQ(config.GetCurrentCarPrefab(), nullptr);
    // These entries abort if called. The test only compares their addresses, so selecting a car
    // must not build it.
    for (int i = 0; i < 3; ++i)
        config.playerCars.push_back([](engine::SceneObject*) -> engine::SceneObject& { std::abort(); });
    // With three entries, 99 is clamped to 2 and -4 to 0.
    GGame::Game::User().CarSkin.SetValue(99);
    EXPECT_EQ(config.GetCurrentCarPrefab(), &config.playerCars[2]);
    GGame::Game::User().CarSkin.SetValue(-4);
    EXPECT_EQ(config.GetCurrentCarPrefab(), &config.playerCars[0]);
}

TEST_F(ShopDataTest, TheAuthoredCataloguesLoadCleanWithEnoughItemsAndVideoUnlocks) {
    // The root and both picture manifests are set up before the catalogues are loaded, because the
    // entries refer to pictures by name and each car must end up with an icon.
    rt.Assets().SetRoot(SourceDir());
    rt.Assets().LoadPictureManifest("assets/pictures.json");
    rt.Assets().LoadPictureManifest("assets/shop/pictures.json");
    ShopCars cars;
    ShopControls controls;
    engine::ScopedLogCapture log;
    ASSERT_TRUE(LoadShopCars(SourceDir() + "/assets/shop/ShopCars.json", cars)) << log.Text();
    ASSERT_TRUE(LoadShopControls(SourceDir() + "/assets/shop/ShopControls.json", controls)) << log.Text();
    // These are lower bounds, so adding items to the authored files does not break the test.
    EXPECT_GE(cars.Count(), 10);
    EXPECT_GE(controls.Count(), 7);
    int videoItems = 0;
    for (const ShopCarData& car : cars.DataList) {
        EXPECT_GE(car.Colours.size(), 4u) << car.Name;
        EXPECT_NE(car.Icon, nullptr);
        videoItems += car.WatchVideo && car.VideoCount >= 2 ? 1 : 0;
    }
    for (const ShopControlData& control : controls.DataList)
        videoItems += control.WatchVideo && control.VideoCount >= 2 ? 1 : 0;
    // The count runs over both catalogues together; the two items may be in either one.
    EXPECT_GE(videoItems, 2);
}

TEST_F(ShopDataTest, AFaultyCatalogueNamesFileEntryAndFieldAndKeepsTheGoodEntries) {
    // Only "wheel" is registered, which makes "nothing" an unknown picture in the second entry.
    rt.Assets().RegisterSprite(engine::Sprite{"wheel"});
    const fs::path path =
        fs::temp_directory_path() / ("pairlink-controls-" + std::to_string(::getpid()) + ".json");
    // The first entry is good, the second has two faults, an unknown picture and a video count of
    // 0, and the third is a number instead of an object.
    std::ofstream(path) << R"({"controls": [
        {"SteerWheel": "wheel", "GearRail": "wheel", "GearStick": "wheel", "Coin": 5},
        {"SteerWheel": "nothing", "GearRail": "wheel", "GearStick": "wheel", "VideoCount": 0},
        7]})";
    ShopControls controls;
    engine::ScopedLogCapture log;
    // One faulty entry makes the result false even though the good entry is loaded, so false does
    // not mean an empty catalogue.
    EXPECT_FALSE(LoadShopControls(path.string(), controls));
    fs::remove(path);
    EXPECT_EQ(controls.Count(), 1);
    EXPECT_TRUE(log.Contains(path.string() + ": field \"controls[1].SteerWheel\"")) << log.Text();
    // The second fault of the same entry is reported too: reading goes on after the first.
    EXPECT_TRUE(log.Contains("controls[1].VideoCount")) << log.Text();
    EXPECT_TRUE(log.Contains("controls[2]")) << log.Text();
}

}  // namespace
