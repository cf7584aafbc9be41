// The back key (Esc, the phone's back) played through the built program: out of play to the hall, the
// hall's quit question, and what each popup and screen over the game does with it.
#include "SessionFixture.h"

namespace acceptance {
namespace {

class BackKeySessionTest : public SessionTest {
protected:
    // Level 1's fixed layout: left rows 0, 1, 2 pair with right rows 1, 2, 0.
    static std::string SolveLevelOne() { return Drag(0, 0, 1) + Drag(0, 1, 2) + Drag(0, 2, 0); }
};

TEST_F(BackKeySessionTest, BackLeavesPlayForTheHallWhichAsksBeforeQuitting) {
    SetLevel(2);
    RunResult run = RunScript(
        "wait 1s\nkey Escape\nwait 2\ndump hall.json\n"
        "key Escape\nwait 2\ndump ask.json\n"
        "key Escape\nwait 2\ndump asked-twice.json\n"
        "key Escape\nwait 2\ntap @/Canvas/Popup/QuitConfirm/Card/BtnStay\nwait 2\ndump stayed.json\n"
        "key Escape\nwait 2\nshot quit-confirm.png\ntap @/Canvas/Popup/QuitConfirm/Card/BtnQuit\n"
        "wait 2\ndump after-quit.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json hall = Dump("hall.json");
    EXPECT_EQ(hall["game"]["state"], "Hall");
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen")["active"], true);
    EXPECT_FALSE(Has(hall, "/Canvas/Popup/QuitConfirm")) << "the first press only leaves the level";

    const json ask = Dump("ask.json");
    EXPECT_EQ(ask["game"]["state"], "Hall");
    ASSERT_TRUE(Has(ask, "/Canvas/Popup/QuitConfirm"));
    EXPECT_EQ(ObjectAt(ask, "/Canvas/Popup/QuitConfirm/Card/Title")["text"], "Leave Pairlink?");
    for (const char* name : {"asked-twice.json", "stayed.json"}) {
        const json tree = Dump(name);
        EXPECT_FALSE(Has(tree, "/Canvas/Popup/QuitConfirm")) << name;
        EXPECT_EQ(ObjectAt(tree, "/Canvas/MainScreen")["active"], true) << name;
    }
    EXPECT_TRUE(fs::exists(dir / "shots" / "quit-confirm.png"));
    EXPECT_FALSE(fs::exists(dir / "after-quit.json")) << "Quit ends the run after its frame";
}

TEST_F(BackKeySessionTest, BackDuringTheSuccessWaitDoesNothingAndOnTheSuccessScreenGoesOn) {
    NoAdverts();
    RunResult run = RunScript("wait 1s\n" + SolveLevelOne() +
                              "tap @/Canvas/GameScreen/BtnBack\nwait 1s\ndump success.json\n"
                              "wait 1s\nkey Escape\nwait 1s\ndump next.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json success = Dump("success.json");
    EXPECT_EQ(success["game"]["state"], "Result");
    EXPECT_EQ(ObjectAt(success, "/Canvas/MainScreen")["active"], false) << "no hall under the result";
    EXPECT_TRUE(Has(success, "/Canvas/Popup/SuccScreen"));

    const json next = Dump("next.json");
    EXPECT_EQ(next["game"]["state"], "Gaming");
    EXPECT_EQ(next["game"]["level"], 2);
    EXPECT_FALSE(Has(next, "/Canvas/Popup/SuccScreen"));
}

TEST_F(BackKeySessionTest, OnTheFailScreenBackWaitsForNoThanksThenDoesWhatItDoes) {
    NoAdverts();
    // Level 1 joined wrongly: every left row to the right row of the same height.
    RunResult run = RunScript("wait 1s\n" + Drag(0, 0, 0) + Drag(0, 1, 1) + Drag(0, 2, 2) +
                              "wait 2\nkey Escape\nwait 2\ndump early.json\n"
                              "wait 1.6s\nkey Escape\nwait 10\ndump retry.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json early = Dump("early.json");
    EXPECT_EQ(early["game"]["state"], "Result");
    EXPECT_TRUE(Has(early, "/Canvas/Popup/FailScreen")) << "no way out is offered yet";
    const json retry = Dump("retry.json");
    EXPECT_EQ(retry["game"]["state"], "Gaming");
    EXPECT_EQ(retry["game"]["level"], 1);
    EXPECT_FALSE(Has(retry, "/Canvas/Popup/FailScreen"));
}

// A screen over the game, opened as a player opens it, and what back leaves under it.
struct ScreenCase {
    const char* name;
    int level;           // the profile's level
    bool fromHall;       // opened from the hall (else over the level)
    const char* opener;  // the button that opens it, or null: solving the level offers it
    const char* screen;
    const char* beforeBack;  // script between the first look and the back press that closes it
    const char* stateAfter;  // the game's state once it is closed
    int levelAfter;
    bool fadesOut;  // closes with a fade, during which a second press is spent on it as a touch would be
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

const ScreenCase kScreens[] = {
    {"SettingsOverALevel", 2, false, "/Canvas/GameScreen/BtnSetting", "/Canvas/Top/SettingScreen", "",
     "Gaming", 2, true},
    {"SettingsOverTheHall", 2, true, "/Canvas/MainScreen/BtnSetting", "/Canvas/Top/SettingScreen", "", "Hall",
     2, true},
    {"Shop", 2, false, "/Canvas/GameScreen/BtnShop", "/Canvas/Top/ShopScreen", "", "Gaming", 2, true},
    {"MyRide", 2, true, "/Canvas/MainScreen/BtnRide", "/Canvas/Top/SkinPicker", "", "Hall", 2, true},
    // A video is ready, so No thanks waits 2 s: back before that does nothing, then what No thanks does
    // (the next level starts at once).
    {"SkinReward", 6, false, nullptr, "/Canvas/Popup/SkinReward",
     "key Back\nwait 2\ndump early.json\nwait 2.1s\n", "Gaming", 7, false},
};

class ScreenBackSessionTest : public SessionTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenBackSessionTest, BackClosesTheScreenAsItsWayOutDoesAndLeavesWhatIsUnder) {
    const ScreenCase& c = GetParam();
    adNetwork = (SourceDir() / "tests/acceptance/fixtures/ads/quick-adverts.json").string();
    SetLevel(c.level);
    std::string open = "wait 1s\n";
    if (c.fromHall) open += "tap @/Canvas/GameScreen/BtnBack\nwait 0.5s\n";
    if (c.opener != nullptr) {
        open += "tap @" + std::string(c.opener) + "\nwait 0.5s\n";
    } else {
        // The board's layout comes from a first look at it, then the run starts afresh at that level.
        ASSERT_EQ(RunScript(open + "dump probe.json\n").status, 0);
        const json probe = Dump("probe.json");
        for (const char* name : {"prefs.sqlite", "events.jsonl"}) fs::remove(dir / name);
        SetLevel(c.level);
        open += Lines(probe) + "wait 2s\ntap @/Canvas/Popup/SuccScreen/Card/BtnNext\nwait 3\n";
    }
    const std::string second = c.fadesOut ? "key Back\n" : "";
    RunResult run = RunScript(open + "dump open.json\n" + c.beforeBack + "key Back\nwait 2\n" + second +
                              "wait 1s\ndump closed.json\n");
    ASSERT_EQ(run.status, 0) << run.output;

    ASSERT_TRUE(Has(Dump("open.json"), c.screen)) << "opened";
    if (fs::exists(dir / "early.json")) {
        EXPECT_TRUE(Has(Dump("early.json"), c.screen)) << "no way out yet";
    }
    const json closed = Dump("closed.json");
    EXPECT_FALSE(Has(closed, c.screen));
    EXPECT_EQ(closed["game"]["state"], c.stateAfter);
    EXPECT_EQ(closed["game"]["level"], c.levelAfter);
    EXPECT_EQ(ObjectAt(closed, "/Canvas/MainScreen")["active"], c.fromHall);
    EXPECT_FALSE(Has(closed, "/Canvas/Popup/QuitConfirm")) << "the press was not passed on";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenBackSessionTest, ::testing::ValuesIn(kScreens),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace acceptance
