// The shop catalogues' saved record: start-up from no, odd and broken records, the record's layout,
// equipping, and the authored catalogue files, damaged ones among them (no purchase may be lost).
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
#include "support/TestDirs.h"

namespace {

namespace fs = std::filesystem;

// Returned as a string so that callers can append paths such as "/assets/shop/ShopCars.json" with
// plain concatenation.
std::string SourceDir() {
    return pairlink::testing::SourceDir().string();
}

// Each test gets its own fixture and so its own Runtime. As a member, rt is built before the
// constructor's body runs, so the game's services are dropped with the new runtime already in
// place and no user state carries over from the previous test.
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
            // Index has to match the position, since GetCurrentColour is compared with plain
            // numbers such as 0 and 1.
            for (int j = 0; j < 2; ++j) car.Colours[static_cast<size_t>(j)].Index = j;
            car.Colours[0].Used = true;
            cars.DataList.push_back(car);
        }
        return cars;
    }

    engine::Runtime rt;
};

// Starts with nothing stored under either key, so what is read back from the preferences is what
// Init itself wrote.
TEST_F(ShopDataTest, FirstRunUnlocksAndEquipsItemZeroAndWritesOneRecordPerItemInFieldOrder) {
    ShopControls controls;
    controls.DataList.resize(2);
    controls.Init();
    EXPECT_FALSE(controls.DataList[0].Lock);
    EXPECT_TRUE(controls.DataList[0].Used);
    EXPECT_TRUE(controls.DataList[1].Lock);
    // Compares the whole text, not the parsed values, so a renamed, reordered or omitted field
    // fails here. An item without colours still writes an empty SubSaves list.
    EXPECT_EQ(engine::Prefs::GetString("ShopControls"),
              R"({"Datas":[{"Index":0,"Used":true,"Lock":false,"VideoWatched":0,"SubSaves":[]},)"
              R"({"Index":1,"Used":false,"Lock":true,"VideoWatched":0,"SubSaves":[]}]})");

    ShopCars cars = ThreeCars();
    cars.Init();
    ShopData::SaveData record;
    std::string error;
    ASSERT_TRUE(ShopData::FromText(engine::Prefs::GetString("ShopCars"), record, error)) << error;
    // The size is asserted before any entry is indexed, so a short record ends the test instead of
    // reading past the list.
    ASSERT_EQ(record.Datas.size(), 3u);
    ASSERT_EQ(record.Datas[0].SubSaves->size(), 2u);
    EXPECT_TRUE((*record.Datas[0].SubSaves)[0].Used) << "colour 0 current";
    EXPECT_EQ(record.Datas[2].Index, 2);
}

// One start-up case: the text stored under "ShopCars" before Init, then the state expected in the
// catalogue, in CarSkin and in the record written back.
struct StartUp {
    const char* name;
    const char* record;
    int currentCar;
    int colourOfCar1;
    unsigned unlockedCars;  // bit i: car i
    // Length of the Datas list after Init: 3 for the three cars, or more when the stored list ran
    // past the catalogue, as with the 5 of ExtraEntriesKept.
    size_t recordsWritten;
    bool faulty;  // logged, and the text set aside as it was
};

class ShopStartUpTest : public ShopDataTest, public ::testing::WithParamInterface<StartUp> {};

TEST_P(ShopStartUpTest, NormalisesTheRecordAndWritesItBack) {
    const StartUp& c = GetParam();
    // Stored before Init, which is the step that reads the record, corrects it and writes it back.
    engine::Prefs::SetString("ShopCars", c.record);
    ShopCars cars = ThreeCars();
    // Opened before Init so that the message about a faulty record is caught; a good record must
    // log nothing that names ShopCars.
    engine::ScopedLogCapture log;
    cars.Init();
    EXPECT_EQ(cars.GetCurrent(), c.currentCar);
    EXPECT_EQ(GGame::Game::User().CarSkin.Value(), c.currentCar);
    EXPECT_EQ(cars.DataList[1].GetCurrentColour(), c.colourOfCar1);
    for (int i = 0; i < 3; ++i) {
        const ShopCarData& car = cars.DataList[static_cast<size_t>(i)];
        // Checked for all three cars, so a second car left marked as used fails as well as a
        // missing one.
        EXPECT_EQ(car.Used, i == c.currentCar) << i;
        // The shift binds tighter than the mask: with 0b011, cars 0 and 1 give 1 and car 2 gives
        // 0, so just the first two may be unlocked.
        EXPECT_EQ(!car.Lock, (c.unlockedCars >> i & 1u) != 0) << i;
    }
    EXPECT_EQ(log.Contains("ShopCars"), c.faulty) << log.Text();
    // The fallback "(none)" tells a key that was not written from one that holds text. For a
    // faulty record the copy must equal the original text exactly, not a corrected form of it.
    EXPECT_EQ(engine::Prefs::GetString("ShopCars.unreadable", "(none)"), c.faulty ? c.record : "(none)");

    ShopData::SaveData stored;
    ShopData::SaveData written;
    std::string error;
    // The result is not checked because some rows hold text that cannot be parsed. The parsed
    // value is read just for entries past the third, which the faulty rows do not have.
    ShopData::FromText(c.record, stored, error);
    ASSERT_TRUE(ShopData::FromText(engine::Prefs::GetString("ShopCars"), written, error)) << error;
    ASSERT_EQ(written.Datas.size(), c.recordsWritten) << "one record per car and the surplus as stored";
    EXPECT_EQ(written.Datas[static_cast<size_t>(c.currentCar)].Used, true);
    // Entries 0 to 2 belong to the catalogue's cars and may be corrected; those from 3 on have no
    // car and must come through with their stored Used and Lock.
    for (size_t i = 3; i < written.Datas.size(); ++i) {
        EXPECT_EQ(written.Datas[i].Used, stored.Datas[i].Used) << i;
        EXPECT_EQ(written.Datas[i].Lock, stored.Datas[i].Lock) << i;
    }
}

// The colour entries carry no Index, so the mark in second place must select colour 1 by its
// position. Car 0's empty entry leaves it unlocked and current, which gives the mask 0b011.
constexpr const char* kCar1Colour1 = R"({"Datas":[{}, {"Lock":false,"SubSaves":[{},{"Used":true}]}]})";

// Bit 0 is set in every mask because car 0 ends up unlocked whatever the record says. Being
// current does not unlock a car: in ExtraEntriesKept, car 2 is current while the mask stays 0b001.
// Row names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, ShopStartUpTest,
    ::testing::Values(
        StartUp{"Absent", "", 0, 0, 0b001, 3, false}, StartUp{"Null", "null", 0, 0, 0b001, 3, false},
        // Kept for a catalogue that has those items again; the later "Used" stays marked in the record.
        StartUp{"ExtraEntriesKept",
                R"({"Datas":[{},{},{"Used":true},{"Used":true,"Lock":false},{"Lock":false}]})", 2, 0, 0b001,
                5, false},
        StartUp{"TwoUsedTheLaterWins", R"({"Datas":[{"Used":true},{"Used":true,"Lock":false},{}]})", 1, 0,
                0b011, 3, false},
        StartUp{"ColourByPosition", kCar1Colour1, 0, 1, 0b011, 3, false},
        StartUp{"EmptySubSavesGiveColourZero", R"({"Datas":[{}, {"SubSaves":[]}]})", 0, 0, 0b001, 3, false},
        StartUp{"NotJson", "{Datas: oops", 0, 0, 0b001, 3, true},
        StartUp{"DatasNotAList", R"({"Datas":{"Lock":false}})", 0, 0, 0b001, 3, true},
        // A wrong field costs that field alone: the other fields and entries are read as stored.
        StartUp{"WrongType",
                R"({"Datas":[{"Used":"yes"},{"Lock":false,"VideoWatched":1.5},{"Lock":false,"Used":true}]})",
                2, 0, 0b111, 3, true},
        StartUp{"OutOfRange",
                R"({"Datas":[{},{"Lock":false,"VideoWatched":-3},{"Index":1e12,"Lock":false}]})", 0, 0, 0b111,
                3, true},
        StartUp{"EntryNotAnObject", R"({"Datas":[7,{"Lock":false,"SubSaves":{"a":1}},{"Lock":false}]})", 0, 0,
                0b111, 3, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShopDataTest, ACarRecordWithoutAColourListKeepsTheColours) {
    ShopCarData car;
    car.Colours.resize(2);
    car.SetCurrentColour(1);
    ShopItemData::Save save;
    // An absent list differs from an empty one: absent leaves the colours as they are, here colour
    // 1, while an empty list in a start-up record gives colour 0.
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
    // Taken after both Init calls, since Init writes the record; any later difference would come
    // from equipping.
    const std::string record = engine::Prefs::GetString("ShopCars");
    // Car 2 is still locked here. SetCurrent equips without looking at the lock, so checking
    // ownership is up to its callers.
    cars.SetCurrent(2);
    EXPECT_EQ(GGame::Game::User().CarSkin.Value(), 2);
    // CarSkin reaches the preferences at once, while the shop record waits for a call to Save.
    EXPECT_EQ(engine::Prefs::GetInt("CarSkin", 0), 2);
    EXPECT_EQ(engine::Prefs::GetString("ShopCars"), record) << "equipping saves no record";
    controls.SetCurrent(1);
    EXPECT_EQ(GGame::Game::User().CarSkin.Value(), 2);
    EXPECT_EQ(controls.GetCurrentData().Index, 1);
}

TEST_F(ShopDataTest, OutOfRangeCarsCountAsLockedAndTheVehicleIndexIsClamped) {
    ShopCars cars = ThreeCars();
    cars.Init();
    EXPECT_TRUE(cars.IsLock(-1));
    // Count() is one past the last valid index, the nearest wrong value above the range as -1 is
    // below it.
    EXPECT_TRUE(cars.IsLock(cars.Count()));
    EXPECT_FALSE(cars.IsLock(0));

    VehicleConfig config;
    // With no prefabs there is no index to clamp to, so the result is null and callers have to
    // allow for it.
    EXPECT_EQ(config.GetCurrentCarPrefab(), nullptr);
    // The test compares the addresses of the list's elements and does not call them, so the bodies
    // can abort instead of building a vehicle.
    for (int i = 0; i < 3; ++i)
        config.playerCars.push_back([](engine::SceneObject*) -> engine::SceneObject& { std::abort(); });
    // With three prefabs the valid indices are 0 to 2, so 99 gives the last and -4, further down,
    // the first.
    GGame::Game::User().CarSkin.SetValue(99);
    EXPECT_EQ(config.GetCurrentCarPrefab(), &config.playerCars[2]);
    GGame::Game::User().CarSkin.SetValue(-4);
    EXPECT_EQ(config.GetCurrentCarPrefab(), &config.playerCars[0]);
}

TEST_F(ShopDataTest, TheAuthoredCataloguesLoadCleanWithEnoughItemsAndVideoUnlocks) {
    // The root is set first because the manifest paths below are relative to it. The manifests
    // come before the catalogues, whose entries refer to pictures by name and fail to load when a
    // name is unknown.
    rt.Assets().SetRoot(SourceDir());
    rt.Assets().LoadPictureManifest("assets/pictures.json");
    rt.Assets().LoadPictureManifest("assets/shop/pictures.json");
    ShopCars cars;
    ShopControls controls;
    engine::ScopedLogCapture log;
    ASSERT_TRUE(LoadShopCars(SourceDir() + "/assets/shop/ShopCars.json", cars)) << log.Text();
    ASSERT_TRUE(LoadShopControls(SourceDir() + "/assets/shop/ShopControls.json", controls)) << log.Text();
    EXPECT_GE(cars.Count(), 10);
    EXPECT_GE(controls.Count(), 7);
    int videoItems = 0;
    for (const ShopCarData& car : cars.DataList) {
        EXPECT_GE(car.Colours.size(), 4u) << car.Name;
        EXPECT_NE(car.Icon, nullptr);
        // The whole condition before the question mark decides between 1 and 0, so a car counts
        // when it is a video car and needs at least two videos.
        videoItems += car.WatchVideo && car.VideoCount >= 2 ? 1 : 0;
    }
    for (const ShopControlData& control : controls.DataList)
        videoItems += control.WatchVideo && control.VideoCount >= 2 ? 1 : 0;
    // Cars and controls are added together, so both of the required video items may come from the
    // same catalogue.
    EXPECT_GE(videoItems, 2);
}

TEST_F(ShopDataTest, AFaultyCatalogueNamesFileEntryAndFieldAndKeepsTheGoodEntries) {
    // Registers the one sprite name that the good entry needs, so "nothing" in the second entry
    // cannot be found.
    rt.Assets().RegisterSprite(engine::Sprite{"wheel"});
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    const fs::path path =
        fs::temp_directory_path() / ("pairlink-controls-" + std::to_string(::getpid()) + ".json");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it. The three entries are a good one, one with two separate
    // faults and one that is not an object.
    std::ofstream(path) << R"({"controls": [
        {"SteerWheel": "wheel", "GearRail": "wheel", "GearStick": "wheel", "Coin": 5},
        {"SteerWheel": "nothing", "GearRail": "wheel", "GearStick": "wheel", "VideoCount": 0},
        7]})";
    ShopControls controls;
    engine::ScopedLogCapture log;
    EXPECT_FALSE(LoadShopControls(path.string(), controls));
    EXPECT_EQ(controls.Count(), 3) << "the faulty ones hold their places";
    EXPECT_FALSE(controls.DataList[0].Placeholder);
    EXPECT_TRUE(controls.DataList[1].Placeholder && controls.DataList[1].Lock);
    EXPECT_TRUE(controls.DataList[2].Placeholder);
    // Faults in single entries leave this flag unset; the cut file further down sets it.
    EXPECT_FALSE(controls.KeepRecord);
    // Entry 1 must be reported for both its sprite and its video count, so loading may not stop at
    // an entry's first fault.
    EXPECT_TRUE(log.Contains(path.string() + ": field \"controls[1].SteerWheel\"")) << log.Text();
    EXPECT_TRUE(log.Contains("controls[1].VideoCount")) << log.Text();
    EXPECT_TRUE(log.Contains("controls[2]")) << log.Text();

    std::ofstream(path) << R"({"controls": [{"SteerWheel": "wheel")";
    // A fresh catalogue, so the count of 0 cannot be confused with the three entries loaded
    // before.
    ShopControls cut;
    EXPECT_FALSE(LoadShopControls(path.string(), cut));
    fs::remove(path);
    EXPECT_EQ(cut.Count(), 0);
    EXPECT_TRUE(cut.KeepRecord) << "a file that cannot be read keeps the stored record";
}

// Reads the whole file as text. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Damages car 2 alone: one named field is replaced, or the whole entry when field is null. The
// text is parsed and written out again, so the spacing may change while the other cars keep their
// values.
std::string WithCar2(const std::string& good, const char* field, engine::Json value) {
    engine::Json json = engine::Json::parse(good);
    if (field == nullptr)
        json["cars"][2] = std::move(value);
    else
        json["cars"][2][field] = std::move(value);
    return json.dump(2);
}

// One way of damaging the good catalogue, with the choice between the two outcomes the test
// expects.
struct Damage {
    const char* name;
    // A plain function pointer, so the rows must use lambdas that capture nothing.
    std::string (*damage)(const std::string& good);
    bool unreadable;  // the whole file, not one entry
};

class DamagedCatalogueTest : public ShopDataTest, public ::testing::WithParamInterface<Damage> {};

// Plays three starts over one set of preferences: a purchase with the good file, a start with the
// damaged one, and a start with the good one again. Each start builds its own ShopCars, so what
// passes between them goes through the preferences.
TEST_P(DamagedCatalogueTest, LosesNoPurchaseAndTheMendedFileBringsEveryOneBack) {
    rt.Assets().SetRoot(SourceDir());
    rt.Assets().LoadPictureManifest("assets/pictures.json");
    rt.Assets().LoadPictureManifest("assets/shop/pictures.json");
    const std::string good = SourceDir() + "/assets/shop/ShopCars.json";
    // A player who owns cars 1 to 3, drives car 2 in its colour 1 and has watched a video for car 6.
    {
        ShopCars cars;
        ASSERT_TRUE(LoadShopCars(good, cars));
        cars.Init();
        // Locks are opened directly, without spending coins, because the test is about keeping the
        // record and not about buying.
        for (size_t i : {1u, 2u, 3u}) cars.DataList[i].Lock = false;
        cars.DataList[2].Colours[1].Lock = false;
        cars.DataList[2].SetCurrentColour(1);
        cars.DataList[6].VideoWatched = 1;
        cars.SetCurrent(2);
        // SetCurrent stores CarSkin but not the record, so without this call the changes above
        // would be lost with the catalogue.
        cars.Save();
    }
    // The reference text for the rest of the test; the last check expects exactly these characters
    // again.
    const std::string owned = engine::Prefs::GetString("ShopCars");

    const fs::path damaged =
        fs::temp_directory_path() / ("pairlink-cars-" + std::to_string(::getpid()) + ".json");
    std::ofstream(damaged) << GetParam().damage(ReadText(good));
    {
        engine::ScopedLogCapture log;
        ShopCars cars;
        EXPECT_FALSE(LoadShopCars(damaged.string(), cars));
        // Init works on the list already loaded, so the file can go now; the log check below needs
        // just its path.
        fs::remove(damaged);
        cars.Init();
        EXPECT_TRUE(log.Contains(damaged.string())) << log.Text();
        // When the whole file is unreadable, Init must leave both the record and CarSkin alone.
        // With one broken entry, the other nine cars stay usable.
        if (GetParam().unreadable) {
            EXPECT_EQ(engine::Prefs::GetString("ShopCars"), owned) << "nothing is written back";
            EXPECT_EQ(GGame::Game::User().CarSkin.Value(), 2);
        } else {
            // Records are matched to cars by position. If the broken car were dropped, car 3 would
            // move to place 2 and take on the entry of car 2.
            ASSERT_EQ(cars.Count(), 10) << "the broken car holds its place";
            EXPECT_TRUE(cars.DataList[2].Placeholder);
            // The lock applies to this session's list. The stored purchase must survive it, as the
            // checks on the mended catalogue show.
            EXPECT_TRUE(cars.DataList[2].Lock);
            EXPECT_FALSE(cars.DataList[1].Lock);
            EXPECT_FALSE(cars.DataList[3].Lock) << "the cars after it keep theirs";
            // Car 4 was not bought, so finding it locked shows that ownership has not slipped by
            // one place.
            EXPECT_TRUE(cars.DataList[4].Lock);
            EXPECT_EQ(cars.DataList[6].VideoWatched, 1);
            EXPECT_EQ(cars.GetCurrent(), 0) << "the free car stands in for the one that cannot be shown";
        }
    }
    ShopCars mended;
    ASSERT_TRUE(LoadShopCars(good, mended));
    mended.Init();
    EXPECT_EQ(mended.GetCurrent(), 2);
    EXPECT_EQ(GGame::Game::User().CarSkin.Value(), 2);
    EXPECT_EQ(mended.DataList[2].GetCurrentColour(), 1);
    // An exact match means the session with the damaged file kept car 2's purchase, its colour and
    // its mark as the car in use.
    EXPECT_EQ(engine::Prefs::GetString("ShopCars"), owned) << "every purchase is back";
}

// The first four rows spoil car 2 alone, and one bad colour is enough to make the whole car a
// placeholder. The last two spoil the whole file; valid JSON whose "cars" is not a list counts as
// unreadable too.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCatalogueTest,
    ::testing::Values(
        Damage{"NegativePrice", [](const std::string& good) { return WithCar2(good, "Coin", -5); }, false},
        Damage{"UnknownPicture",
               [](const std::string& good) { return WithCar2(good, "Icon", "no_such_picture"); }, false},
        Damage{"BadColour",
               [](const std::string& good) {
                   // WithCar2 replaces a whole field of the car, so the complete colour list is
                   // taken out, changed in one value and put back.
                   engine::Json colours = engine::Json::parse(good)["cars"][2]["Colours"];
                   colours[1]["Mat1"] = "red";
                   return WithCar2(good, "Colours", colours);
               },
               false},
        Damage{"NotAnObject", [](const std::string& good) { return WithCar2(good, nullptr, 7); }, false},
        Damage{"ThreeBytesCut", [](const std::string& good) { return good.substr(0, good.size() - 3); },
               true},
        Damage{"NoCarsList", [](const std::string&) { return std::string(R"({"cars": {}})"); }, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShopDataTest, EquippingAnotherCarWhileTheOneInUseIsAPlaceholderMakesTheChoiceStick) {
    engine::Prefs::SetString("ShopCars", R"({"Datas":[{},{"Lock":false},{"Lock":false,"Used":true}]})");
    ShopCars cars = ThreeCars();
    // Set by hand before Init, in place of loading a faulty file.
    cars.DataList[2].Placeholder = true;
    cars.Init();
    EXPECT_EQ(cars.GetCurrent(), 0);
    // The choice must also clear the use still recorded for car 2. Otherwise the saved record
    // would mark cars 1 and 2, and as the later mark wins, car 2 would come back at the next
    // start.
    cars.SetCurrent(1);
    cars.Save();
    ShopCars mended = ThreeCars();
    mended.Init();
    EXPECT_EQ(mended.GetCurrent(), 1) << "the player's later choice, not the car the placeholder stood for";
    EXPECT_FALSE(mended.DataList[2].Lock);
}

TEST_F(ShopDataTest, AnUnreadableRecordIsSetAsideOncePerText) {
    // The first two texts are equal and the third differs, so three starts must leave two copies.
    // Init replaces a broken record with a good one, so the text is stored anew in each round.
    for (const char* text : {"{\"Datas\":[{\"Lo", "{\"Datas\":[{\"Lo", "[1, 2"}) {
        engine::Prefs::SetString("ShopCars", text);
        ShopCars cars = ThreeCars();
        cars.Init();
    }
    EXPECT_EQ(engine::Prefs::GetString("ShopCars.unreadable"), "{\"Datas\":[{\"Lo");
    // A different text gets a numbered key of its own and does not overwrite the first copy.
    EXPECT_EQ(engine::Prefs::GetString("ShopCars.unreadable.2"), "[1, 2");
    EXPECT_FALSE(engine::Prefs::HasKey("ShopCars.unreadable.3"));
}

}  // namespace
