// The testers' panel played through the built game: never there unless asked for, F1 opens it over the
// hall or a level, the level option steps and plays a level, coins are added, the level in play is
// passed or failed at once, and Esc or F1 put it away without reaching the screen beneath.
#include "SessionFixture.h"

namespace acceptance {
namespace {

constexpr const char* kPanel = "/Canvas/Debug/DebugPanel";

class DebugPanelSessionTest : public SessionTest {
protected:
    static std::string Part(const std::string& part) { return std::string(kPanel) + "/Panel/" + part; }
    static std::string Tap(const std::string& part) { return "tap @" + Part(part) + "\nwait 2\n"; }
    static json Pref(const json& prefs, const std::string& key) {
        for (const auto& e : prefs["entries"])
            if (e["key"] == key) return e["value"];
        return nullptr;
    }
};

TEST_F(DebugPanelSessionTest, AskedForInTheHallItStepsTheLevelOptionAndPlaysThatLevel) {
    NoAdverts();
    SetLevel(2);
    RunResult run = RunScript(
        "wait 1s\ndump playing.json\ntap @/Canvas/GameScreen/BtnBack\nwait 0.5s\n"
        "key F1\nwait 0.5s\ndump hall.json\nshot debug-panel.png\n" +
        Tap("BtnPlus10") + Tap("BtnPlus10") + Tap("BtnMinus1") + Tap("BtnPlus1") + Tap("BtnMinus1") +
        "dump stepped.json\n" + Tap("BtnPlayLevel") + "wait 1s\ndump played.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(Has(Dump("playing.json"), kPanel)) << "never shown unless asked for";

    const json hall = Dump("hall.json");
    ASSERT_TRUE(Has(hall, kPanel));
    EXPECT_EQ(hall["game"]["state"], "Hall");
    EXPECT_EQ(ObjectAt(hall, Part("LevelValue"))["text"], "2") << "the level PLAY would start";
    EXPECT_EQ(ObjectAt(hall, Part("BtnPass"))["button"]["interactable"], false) << "nothing to pass";
    EXPECT_EQ(ObjectAt(hall, Part("BtnFail"))["button"]["interactable"], false);
    EXPECT_EQ(ObjectAt(Dump("stepped.json"), Part("LevelValue"))["text"], "21");

    const json played = Dump("played.json");
    EXPECT_FALSE(Has(played, kPanel));
    EXPECT_EQ(played["game"]["state"], "Gaming");
    EXPECT_EQ(played["game"]["level"], 21);
    EXPECT_EQ(Pref(Dump("prefs.json"), "LevelNum"), 21);
}

// What a tester does with the level in play, then how the panel is put away.
struct ActionCase {
    const char* name;
    const char* script;  // after the panel opened over level 2
    const char* state;   // the game's state after it
    const char* popup;   // the popup then shown, or ""
    int coins;
};

void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.name;
}

const ActionCase kActions[] = {
    {"Pass", "tap @/Canvas/Debug/DebugPanel/Panel/BtnPass\nwait 1s\n", "Result", "/Canvas/Popup/SuccScreen",
     0},
    {"Fail", "tap @/Canvas/Debug/DebugPanel/Panel/BtnFail\nwait 1s\n", "Result", "/Canvas/Popup/FailScreen",
     0},
    // Coins twice, then Esc: back closes the panel, not the level under it.
    {"CoinsThenEscape",
     "tap @/Canvas/Debug/DebugPanel/Panel/BtnAddCoins\nwait 2\ntap "
     "@/Canvas/Debug/DebugPanel/Panel/BtnAddCoins\n"
     "wait 2\nkey Escape\nwait 1s\n",
     "Gaming", "", 200},
    {"F1Again", "key F1\nwait 1s\n", "Gaming", "", 0},
};

class DebugPanelActionTest : public DebugPanelSessionTest,
                             public ::testing::WithParamInterface<ActionCase> {};

TEST_P(DebugPanelActionTest, OverALevel) {
    const ActionCase& c = GetParam();
    NoAdverts();
    SetLevel(2);
    RunResult run = RunScript(std::string("wait 1s\nkey F1\nwait 0.5s\ndump open.json\n") + c.script +
                              "dump after.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json open = Dump("open.json");
    ASSERT_TRUE(Has(open, kPanel));
    EXPECT_EQ(ObjectAt(open, Part("LevelValue"))["text"], "2");
    EXPECT_EQ(ObjectAt(open, Part("BtnPass"))["button"]["interactable"], true);

    const json after = Dump("after.json");
    EXPECT_FALSE(Has(after, kPanel));
    EXPECT_EQ(after["game"]["state"], c.state);
    EXPECT_EQ(after["game"]["level"], 2);
    if (*c.popup != '\0') {
        EXPECT_TRUE(Has(after, c.popup)) << c.popup;
    }
    EXPECT_EQ(ObjectAt(after, "/Canvas/MainScreen")["active"], false) << "the press stayed with the panel";
    const json coins = Pref(Dump("prefs.json"), "Coins");
    EXPECT_EQ(coins.is_null() ? 0 : coins.get<int>(), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Actions, DebugPanelActionTest, ::testing::ValuesIn(kActions),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace acceptance
