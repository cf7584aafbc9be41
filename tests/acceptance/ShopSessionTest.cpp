// The shop played through the automation driver: the pages and their paging, the buy, no-money and video
// buttons, a purchase with its record and events, equipping (and saving) an owned car, and unlocking by
// videos.
#include "SessionFixture.h"

namespace acceptance {
namespace {

constexpr const char* kShop = "/Canvas/Top/ShopScreen/Panel";

// Tests store preferences first, then play a script that starts with kOpen, then read the dumps.
// Parts of the shop are named relative to kShop, so the helpers take short names such as
// "Slot1/Lock".
class ShopSessionTest : public SessionTest {
protected:
    // Must be called before the run, which reads the same file. A failed ASSERT leaves just this
    // helper: the failure is recorded and the calling test goes on.
    void SetPrefs(const std::string& key, int value) {
        auto prefs = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt(key, value);
    }
    // The overload for text, used for records that are kept as JSON inside a string value.
    void SetPrefs(const std::string& key, const std::string& value) {
        auto prefs = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(prefs, nullptr);
        prefs->SetString(key, value);
    }
    static json Pref(const json& prefs, const std::string& key) {
        for (const auto& e : prefs["entries"])
            if (e["key"] == key) return e["value"];
        return nullptr;
    }
    static std::string Part(const std::string& part) { return std::string(kShop) + "/" + part; }
    // A part that is absent and one that is present but inactive both count as not shown, so a
    // false result does not tell them apart.
    static bool Shown(const json& tree, const std::string& part) {
        const json o = ObjectAt(tree, Part(part));
        return !o.is_null() && o["active"].get<bool>();
    }
    // The two frames after the tap let the shop react before the next command. Tap("Slot1") gives
    // "tap @/Canvas/Top/ShopScreen/Panel/Slot1" and then "wait 2".
    static std::string Tap(const std::string& part) { return "tap @" + Part(part) + "\nwait 2\n"; }
    // The catalogue position shown in a slot: its picture's name, for the cars.
    static std::string SlotPicture(const json& tree, int slot) {
        // Slots count within the page on show: slot 0 is "car" on the first page of cars and
        // "minibus" on the second.
        return ObjectAt(tree, Part("Slot" + std::to_string(slot) + "/Icon"))["picture"];
    }
    // Looks at Dot0 to Dot3, so the result ranges from 0 to 4, and a dot that does not exist adds
    // nothing.
    static int ActiveDots(const json& tree) {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += Shown(tree, "PagePoints/Dot" + std::to_string(i)) ? 1 : 0;
        return n;
    }
    static const std::string kOpen;
};

// Opens the shop from the level the game starts in. The half second lets the screen come up before
// a part of it is tapped.
const std::string ShopSessionTest::kOpen = "wait 1s\ntap @/Canvas/GameScreen/BtnShop\nwait 0.5s\n";

TEST_F(ShopSessionTest, PagesDotsSwipesAndTheBuyButtons) {
    // 200 coins lie between the two prices tried below, 150 and 250, so one balance shows both the
    // buy button and the no-money button.
    SetPrefs("Coins", 200);
    // The order matters: the 30-unit drag is tried on the first page, the first 500-unit drag then
    // moves to the second page, and the same drag again has no further page to reach. The suv
    // stays the last car tapped when the colours tab opens.
    RunResult run = RunScript(kOpen + "dump open.json\n" + Tap("Slot1") + "dump taxi.json\n" + Tap("Slot2") +
                              "dump suv.json\n" + "drag 500 600 470 600 4\nwait 2\ndump short.json\n" +
                              "drag 600 600 100 600 10\nwait 2\ndump next.json\n" +
                              "drag 600 600 100 600 10\nwait 2\ndump still.json\n" + Tap("TabColours") +
                              "dump colours.json\nshot colours.png\n" + Tap("TabControls") +
                              "dump controls.json\nshot controls.png\n");
    ASSERT_EQ(run.status, 0) << run.output;

    const json open = Dump("open.json");
    EXPECT_EQ(ObjectAt(open, Part("Title"))["text"], "Cars");
    EXPECT_EQ(ObjectAt(open, Part("Balance/Coins"))["text"], "200");
    EXPECT_TRUE(Shown(open, "Slot0/SelectFrame")) << "the equipped car is selected";
    EXPECT_TRUE(Shown(open, "Slot0/CurrentIcon"));
    EXPECT_FALSE(Shown(open, "Slot0/Lock"));
    EXPECT_TRUE(Shown(open, "Slot1/Lock"));
    EXPECT_FALSE(Shown(open, "Slot1/CurrentIcon"));
    EXPECT_TRUE(Shown(open, "Slot3/Ad")) << "the police car unlocks by video";
    EXPECT_EQ(ObjectAt(open, Part("Slot3/Ad/AdText"))["text"], "0/2");
    EXPECT_FALSE(Shown(open, "BtnBuy"));
    // Six items fit a page, so ten cars fill one page and leave four for the second.
    EXPECT_EQ(ActiveDots(open), 2) << "ten cars, two pages of items";

    const json taxi = Dump("taxi.json");  // 150 coins
    EXPECT_TRUE(Shown(taxi, "BtnBuy"));
    EXPECT_FALSE(Shown(taxi, "BtnBuyNoMoney"));
    EXPECT_EQ(ObjectAt(taxi, Part("BtnBuy/Price"))["text"], "150");
    // The select frame follows the tap, while the current icon stays with the equipped car, so the
    // two are checked apart.
    EXPECT_TRUE(Shown(taxi, "Slot1/SelectFrame"));
    EXPECT_FALSE(Shown(taxi, "Slot0/SelectFrame"));
    EXPECT_TRUE(Shown(taxi, "Slot0/CurrentIcon")) << "selecting a locked car equips nothing";
    const json suv = Dump("suv.json");  // 250 coins
    EXPECT_FALSE(Shown(suv, "BtnBuy"));
    EXPECT_TRUE(Shown(suv, "BtnBuyNoMoney"));
    EXPECT_EQ(ObjectAt(suv, Part("BtnBuyNoMoney/Price"))["text"], "250");

    EXPECT_EQ(SlotPicture(Dump("short.json"), 0), "car") << "a short swipe does nothing";
    const json next = Dump("next.json");
    EXPECT_EQ(SlotPicture(next, 0), "minibus") << "the second page starts at the seventh car";
    // The second page holds the cars at positions 6 to 9, in slots 0 to 3, so slot 4 is the first
    // one left empty.
    EXPECT_FALSE(Shown(next, "Slot4"));
    EXPECT_TRUE(Shown(next, "PagePoints/Dot1/Marker"));
    EXPECT_EQ(SlotPicture(Dump("still.json"), 0), "minibus") << "no page after the last";

    const json colours = Dump("colours.json");
    EXPECT_EQ(ObjectAt(colours, Part("Title"))["text"], "Colours");
    EXPECT_EQ(SlotPicture(colours, 0), "car")
        << "the suv looked at last is not owned: the car in use's paint";
    EXPECT_EQ(ActiveDots(colours), 0) << "six items or fewer: no dots";
    EXPECT_FALSE(Shown(colours, "GearPreview"));

    const json controls = Dump("controls.json");
    EXPECT_TRUE(Shown(controls, "GearPreview"));
    EXPECT_TRUE(Shown(controls, "SteerWheelPreview"));
    EXPECT_EQ(ObjectAt(controls, Part("SteerWheelPreview/SteerWheel"))["picture"], "wheel_helm");
    // Two dots mean the controls do not fit on one page of six.
    EXPECT_EQ(ActiveDots(controls), 2);
}

// Position 7 counted from 0 gives page 7 / 6 = 1 and slot 7 % 6 = 1, which is why the checks look
// at Slot1 and Dot1.
TEST_F(ShopSessionTest, TheEighthCarEquippedOpensOnTheSecondPageOfItems) {
    // Builds a record of ten cars in which position 7 is in use, and positions 0 and 7 are
    // unlocked. CarSkin is not stored here, so the record alone tells the game which car is
    // equipped.
    std::string record = R"({"Datas":[)";
    for (int i = 0; i < 10; ++i)
        record += std::string(i ? "," : "") + R"({"Used":)" + (i == 7 ? "true" : "false") + R"(,"Lock":)" +
                  (i == 7 || i == 0 ? "false" : "true") + "}";
    SetPrefs("ShopCars", record + "]}");
    RunResult run = RunScript(kOpen + "dump open.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json open = Dump("open.json");
    EXPECT_EQ(SlotPicture(open, 0), "minibus");
    EXPECT_EQ(SlotPicture(open, 1), "ambulance");
    EXPECT_TRUE(Shown(open, "Slot1/SelectFrame")) << "the eighth car, second on its page";
    EXPECT_TRUE(Shown(open, "Slot1/CurrentIcon"));
    EXPECT_TRUE(Shown(open, "PagePoints/Dot1/Marker"));
}

TEST_F(ShopSessionTest, BuyingDeductsUnlocksEquipsSavesAndReportsAndSelectingAnOwnedCarEquipsAndSaves) {
    SetPrefs("Coins", 200);
    // The extra second before bought.json lets the balance finish counting down. owned-prefs.json
    // is written before the shop is closed, so it shows what the tap on Slot0 saved by itself.
    RunResult run =
        RunScript(kOpen + Tap("Slot1") + Tap("BtnBuy") + "shot bought.png\nwait 1s\ndump bought.json\n" +
                  "prefs bought-prefs.json\n" + Tap("Slot0") + "prefs owned-prefs.json\n" + Tap("BtnClose") +
                  "wait 0.5s\nprefs closed.json\n");
    ASSERT_EQ(run.status, 0) << run.output;

    const json bought = Dump("bought.json");
    // 200 coins less the price of 150.
    EXPECT_EQ(ObjectAt(bought, Part("Balance/Coins"))["text"], "50") << "counted down to the new balance";
    EXPECT_FALSE(Shown(bought, "Slot1/Lock"));
    EXPECT_TRUE(Shown(bought, "Slot1/CurrentIcon"));
    EXPECT_FALSE(Shown(bought, "Slot0/CurrentIcon"));
    EXPECT_FALSE(Shown(bought, "BtnBuy"));
    const json prefs = Dump("bought-prefs.json");
    EXPECT_EQ(Pref(prefs, "Coins"), 50);
    EXPECT_EQ(Pref(prefs, "CarSkin"), 1);
    // The record is JSON kept as a string inside the preferences dump, which is JSON too, so it is
    // parsed a second time.
    const json record = json::parse(Pref(prefs, "ShopCars").get<std::string>());
    // An ASSERT, since the lines below index into the list, and reading past the end of a const
    // JSON array is undefined.
    ASSERT_EQ(record["Datas"].size(), 10u);
    EXPECT_EQ(record["Datas"][1]["Lock"], false);
    EXPECT_EQ(record["Datas"][1]["Used"], true) << "the record says what CarSkin says";
    EXPECT_EQ(record["Datas"][0]["Used"], false);
    EXPECT_EQ(record["Datas"][1]["SubSaves"].size(), 4u);
    const auto events = GameEvents();
    // The event counts cars from 0, as CarSkin does, so the car in slot 1 of the first page is
    // car_1.
    EXPECT_EQ(std::count(events.begin(), events.end(), "start shop_car:car_1"), 1);

    const json owned = Dump("owned-prefs.json");
    // Slot 0 was unlocked from the start, so the tap alone switches the car, without the buy
    // button.
    EXPECT_EQ(Pref(owned, "CarSkin"), 0) << "selecting an owned car equips it";
    const json equipped = json::parse(Pref(owned, "ShopCars").get<std::string>());
    EXPECT_EQ(equipped["Datas"][0]["Used"], true) << "and saves the record at once";
    EXPECT_EQ(equipped["Datas"][1]["Used"], false);
    const json afterClose = json::parse(Pref(Dump("closed.json"), "ShopCars").get<std::string>());
    EXPECT_EQ(afterClose["Datas"][0]["Used"], true) << "closing the shop keeps what was equipped";
}

TEST_F(ShopSessionTest, AVideoItemUnlocksAfterItsCountOfWholeVideosAndNotAfterOneClosedEarly) {
    // Has to be set before RunScript, which passes the file on with --ad-network.
    adNetwork = (SourceDir() / "tests/acceptance/fixtures/ads/quick-adverts.json").string();
    const std::string close = "tap @/TestAdvert/Close\nwait 1s\n";
    // Three videos are started. The first is closed after about half a second, the other two after
    // 2.3 s, so the counter is expected to read 0/2, 1/2 and then give way to the unlocked car.
    RunResult run =
        RunScript(kOpen + "wait 1s\n" + Tap("Slot3") + "dump offer.json\n" + Tap("BtnVideo") + "wait 0.5s\n" +
                  close + "dump early.json\n" + Tap("BtnVideo") + "wait 2.3s\n" + close + "dump one.json\n" +
                  Tap("BtnVideo") + "wait 2.3s\n" + close + "dump two.json\nprefs two-prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;

    const json offer = Dump("offer.json");
    EXPECT_TRUE(Shown(offer, "BtnVideo"));
    EXPECT_FALSE(Shown(offer, "BtnBuy"));
    EXPECT_EQ(ObjectAt(offer, Part("BtnVideo"))["button"]["interactable"], true) << "a video is ready";
    EXPECT_EQ(ObjectAt(Dump("early.json"), Part("Slot3/Ad/AdText"))["text"], "0/2") << "closed early";
    EXPECT_EQ(ObjectAt(Dump("one.json"), Part("Slot3/Ad/AdText"))["text"], "1/2");
    const json two = Dump("two.json");
    EXPECT_FALSE(Shown(two, "Slot3/Lock"));
    EXPECT_FALSE(Shown(two, "Slot3/Ad"));
    EXPECT_TRUE(Shown(two, "Slot3/CurrentIcon")) << "unlocked and equipped";
    EXPECT_FALSE(Shown(two, "BtnVideo"));
    const json prefs = Dump("two-prefs.json");
    // Finishing the last video also equips the car, with no further tap on the slot.
    EXPECT_EQ(Pref(prefs, "CarSkin"), 3);
    const json record = json::parse(Pref(prefs, "ShopCars").get<std::string>());
    EXPECT_EQ(record["Datas"][3]["Lock"], false);
    // Three videos were opened but 2 are recorded: the one closed early leaves no trace in the
    // count.
    EXPECT_EQ(record["Datas"][3]["VideoWatched"], 2);
}

TEST_F(ShopSessionTest, WithoutAReadyVideoTheVideoButtonWaitsDisabled) {
    // Comes before RunScript, because it writes the network file and sets the path that RunScript
    // hands over.
    NoAdverts();
    RunResult run = RunScript(kOpen + Tap("Slot3") + "wait 1s\ndump offer.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json offer = Dump("offer.json");
    EXPECT_TRUE(Shown(offer, "BtnVideo"));
    // The button stays visible with its loading sign but cannot be pressed, even a second after
    // the item was selected.
    EXPECT_EQ(ObjectAt(offer, Part("BtnVideo"))["button"]["interactable"], false);
    EXPECT_TRUE(Shown(offer, "BtnVideo/Loading"));
}

}  // namespace
}  // namespace acceptance
