// Sessions played by keys alone: the focus moves by the arrows and Tab, Return and Space press, and the
// game ends where a touch session ends, with the same events and the same stored progress.
#include <map>

#include "SessionFixture.h"

namespace acceptance {
namespace {

class KeyPlaySessionTest : public SessionTest {
protected:
    // Plays the script on a fresh profile and keeps what it left behind.
    void PlayFresh(const std::string& script, std::vector<std::string>& events, json& prefs) {
        fs::remove(PrefsPath());
        fs::remove(EventsPath());
        const RunResult run = RunScript(script + "prefs prefs.json\n");
        ASSERT_EQ(run.status, 0) << run.output;
        events = GameEvents();
        prefs = Dump("prefs.json")["entries"];
    }
};

// Level 1 lays the right column out as pairs 2, 0, 1: left row r joins right row (r + 1) % 3.
const std::string kTouchLevelOne = "wait 1s\n" + SessionTest::Drag(0, 0, 1) + SessionTest::Drag(0, 1, 2) +
                                   SessionTest::Drag(0, 2, 0) + "wait 0.6s\n";

TEST_F(KeyPlaySessionTest, LevelOneSolvedByArrowsAndReturnMatchesATouchSession) {
    std::vector<std::string> touchEvents;
    json touchPrefs;
    PlayFresh(kTouchLevelOne, touchEvents, touchPrefs);

    // The first arrow focuses the top left picture; each move is dumped so a wrong step shows where.
    const std::string keys =
        "wait 1s\ndump before.json\nkey Down\nwait 1\ndump first.json\nkey Return\nwait 3\n"
        "key Right\nwait 1\ndump across.json\nkey Down\nwait 1\ndump partner.json\nkey Space\nwait 3\n"
        "dump linked.json\n"
        "key Left\nwait 1\nkey Return\nwait 3\nkey Right\nwait 1\nkey Down\nwait 1\nkey Return\nwait 3\n"
        "key Left\nwait 1\nkey Return\nwait 3\nkey Right\nwait 1\nkey Up\nwait 1\nkey Up\nwait 1\n"
        "dump last.json\nkey Return\nwait 3\ndump solved.json\nwait 0.6s\n";
    std::vector<std::string> keyEvents;
    json keyPrefs;
    PlayFresh(keys, keyEvents, keyPrefs);

    EXPECT_TRUE(Dump("before.json")["focus"].is_null()) << "no focus until a key moves it";
    EXPECT_EQ(Dump("first.json")["focus"], Cell(0, true, 0));
    EXPECT_EQ(ObjectAt(Dump("first.json"), "/Focus/Ring")["active"], true) << "the ring shows the focus";
    EXPECT_EQ(Dump("across.json")["focus"], Cell(0, false, 0));
    EXPECT_EQ(Dump("partner.json")["focus"], Cell(0, false, 1));
    int drawn = 0;
    const json linked = Dump("linked.json");
    for (int i = 0; i < 3; ++i) {
        const json line = ObjectAt(linked, "/Canvas/GameAr0/Lines/Line" + std::to_string(i));
        if (line["line"]["from"] != line["line"]["to"]) ++drawn;
    }
    EXPECT_EQ(drawn, 1) << "two presses link as a drawn line does";
    EXPECT_EQ(Dump("last.json")["focus"], Cell(0, false, 0));
    EXPECT_EQ(Dump("solved.json")["game"]["state"], "Result");

    EXPECT_EQ(keyEvents, touchEvents);
    EXPECT_EQ(keyPrefs, touchPrefs);
}

}  // namespace
}  // namespace acceptance
