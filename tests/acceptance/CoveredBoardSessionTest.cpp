// What a screen over a level takes never reaches the board beneath, played by the built program: every
// screen, popup and panel that can be shown over a level, closed with taps over a picture, leaves nothing
// selected and the next tap links nothing; a press that began on a panel and ends on the board draws no
// line.
#include "SessionFixture.h"

namespace acceptance {
namespace {

// The centres of level 1's top-right and top-left pictures, and of level 5's right answer.
constexpr const char* kOverRightPicture = "550 895";
constexpr const char* kOverLeftPicture = "170 895";
constexpr const char* kOverAnswer = "530 390";

class CoveredBoardSessionTest : public SessionTest {
protected:
    // The cells of the line boards and the answers of the drag-match boards that show a selection.
    static std::vector<std::string> Selected(const json& tree) {
        std::vector<std::string> selected;
        for (const auto& o : tree["objects"]) {
            const std::string path = o["path"];
            const bool cellFrame = path.starts_with("/Canvas/GameAr") && path.ends_with("/Cell/Frame");
            const bool answerMark = path.starts_with("/Canvas/Gamelev") &&
                                    path.find("/Answer") != std::string::npos && path.ends_with("/Select");
            if ((cellFrame || answerMark) && o["active"] == true) selected.push_back(path);
        }
        return selected;
    }
    // The lines of the line boards whose two ends differ.
    static std::vector<std::string> Drawn(const json& tree) {
        std::vector<std::string> drawn;
        for (const auto& o : tree["objects"]) {
            if (!o.contains("line") || !o["path"].get<std::string>().starts_with("/Canvas/GameAr")) continue;
            if (o["line"]["from"] != o["line"]["to"]) drawn.push_back(o["path"]);
        }
        return drawn;
    }
};

// A screen over a level, and how the player gets back to the board.
struct CoverCase {
    const char* name;
    int level;
    const char* open;    // after the first second of the level
    const char* screen;  // shown once `open` has run
    const char* taps;    // on the screen, over a picture of the board beneath
    const char* close;   // the closing tap, and the wait for the screen to go
    const char* back;    // from there to the board (PLAY from the hall), or ""
    bool lineBoard;      // the board then shown is a line board (else a drag-match board)
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kSolveLevelOne =
    SessionTest::Drag(0, 0, 1) + SessionTest::Drag(0, 1, 2) + SessionTest::Drag(0, 2, 0) + "wait 1.8s\n";
const std::string kCoinReward =
    kSolveLevelOne + "tap @/Canvas/Popup/SuccScreen/Card/BtnCoinReward\nwait 1s\n";
constexpr const char* kToHall = "tap @/Canvas/GameScreen/BtnBack\nwait 0.5s\n";
constexpr const char* kPlay = "tap @/Canvas/MainScreen/BtnPlay\nwait 1s\n";

const CoverCase kCovers[] = {
    // Its close button lies over the top-right picture.
    {"Settings", 1, "tap @/Canvas/GameScreen/BtnSetting\nwait 0.5s\n", "/Canvas/Top/SettingScreen", "",
     "tap @/Canvas/Top/SettingScreen/Panel/BtnClose\nwait 1s\n", "", true},
    {"Shop", 1, "tap @/Canvas/GameScreen/BtnShop\nwait 0.5s\n", "/Canvas/Top/ShopScreen", kOverRightPicture,
     "tap @/Canvas/Top/ShopScreen/Panel/BtnClose\nwait 1s\n", "", true},
    // Its close button lies over the top-right picture too.
    {"DebugPanel", 1, "key F1\nwait 0.5s\n", "/Canvas/Debug/DebugPanel", kOverLeftPicture,
     "tap @/Canvas/Debug/DebugPanel/Panel/BtnClose\nwait 1s\n", "", true},
    {"SkinPicker", 1,
     "tap @/Canvas/GameScreen/BtnBack\nwait 0.5s\ntap @/Canvas/MainScreen/BtnRide\nwait 0.5s\n",
     "/Canvas/Top/SkinPicker", kOverRightPicture, "tap @/Canvas/Top/SkinPicker/Panel/BtnClose\nwait 1s\n",
     kPlay, true},
    {"QuitQuestion", 1, "tap @/Canvas/GameScreen/BtnBack\nwait 0.5s\nkey Escape\nwait 0.5s\n",
     "/Canvas/Popup/QuitConfirm", kOverRightPicture, "tap @/Canvas/Popup/QuitConfirm/Card/BtnStay\nwait 1s\n",
     kPlay, true},
    // No thanks lies over the bottom-left picture; the popup goes by itself once the coins have flown and
    // level 2 starts.
    {"CoinReward", 1, kCoinReward.c_str(), "/CoinRewardCanvas", "", "tap 235 350\nwait 3s\n", "", true},
    {"SettingsOverADragMatch", 5, "tap @/Canvas/GameScreen/BtnSetting\nwait 0.5s\n",
     "/Canvas/Top/SettingScreen", kOverAnswer, "tap @/Canvas/Top/SettingScreen/Panel/BtnClose\nwait 1s\n", "",
     false},
};

class CoverSessionTest : public CoveredBoardSessionTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverSessionTest, TapsThatCloseAScreenOverAPictureSelectNothingAndTheNextTapLinksNothing) {
    const CoverCase& c = GetParam();
    NoAdverts();
    SetLevel(c.level);
    std::string script = std::string("wait 1s\n") + c.open + "dump open.json\n";
    if (*c.taps != '\0') script += std::string("tap ") + c.taps + "\nwait 2\n";
    script += std::string(c.close) + c.back + "dump closed.json\n";
    if (c.lineBoard) script += "tap @" + Cell(0, true, 0) + "\nwait 2\ndump next.json\n";
    const RunResult run = RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(Has(Dump("open.json"), c.screen)) << "opened";

    const json closed = Dump("closed.json");
    EXPECT_FALSE(Has(closed, c.screen)) << "closed";
    EXPECT_EQ(closed["game"]["state"], "Gaming");
    EXPECT_EQ(Selected(closed), std::vector<std::string>{}) << "the board saw a tap the screen took";
    if (!c.lineBoard) return;
    const json next = Dump("next.json");
    EXPECT_EQ(Drawn(next), std::vector<std::string>{}) << "a tap on a left picture only selects it";
    EXPECT_EQ(Selected(next), std::vector<std::string>{Cell(0, true, 0) + "/Frame"});
}

INSTANTIATE_TEST_SUITE_P(Screens, CoverSessionTest, ::testing::ValuesIn(kCovers),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CoveredBoardSessionTest, APressThatBeganOnAPanelDrawsNoLineWhenItEndsOnTheBoard) {
    NoAdverts();
    // Pressed on the debug panel over the top-left picture, held while F1 puts the panel away, then
    // dragged onto a right picture and let go there.
    const RunResult run = RunScript(std::string("wait 1s\nkey F1\nwait 0.5s\ndown ") + kOverLeftPicture +
                                    "\nwait 2\nkey F1\nwait 1s\ndump held.json\nmove @" + Cell(0, false, 1) +
                                    "\nwait 2\nup @" + Cell(0, false, 1) + "\nwait 2\ndump released.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(Has(Dump("held.json"), "/Canvas/Debug/DebugPanel"));
    const json released = Dump("released.json");
    EXPECT_EQ(Drawn(released), std::vector<std::string>{});
    EXPECT_EQ(Selected(released), std::vector<std::string>{});
}

}  // namespace
}  // namespace acceptance
