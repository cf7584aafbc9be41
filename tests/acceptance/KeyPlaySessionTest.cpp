// Sessions played by keys alone: the focus moves by the arrows and Tab, Return and Space press, and the
// game ends where a touch session ends, with the same events and the same stored progress.
#include <map>
#include <string>
#include <vector>

#include "SessionFixture.h"

namespace acceptance {
namespace {

class KeyPlaySessionTest : public SessionTest {
protected:
    // Plays the script on a fresh profile (started at the level) and keeps what it left behind.
    void PlayFresh(const std::string& script, std::vector<std::string>& events, json& prefs, int level = 1) {
        fs::remove(PrefsPath());
        fs::remove(EventsPath());
        if (level > 1) SetLevel(level);
        const RunResult run = RunScript(script + "prefs prefs.json\n");
        ASSERT_EQ(run.status, 0) << run.output;
        events = GameEvents();
        prefs = Dump("prefs.json")["entries"];
    }

    // Plays the script from a fresh profile at the level and returns the scene at its end.
    json ReplayAt(int level, const std::string& script) {
        fs::remove(PrefsPath());
        fs::remove(EventsPath());
        if (level > 1) SetLevel(level);
        const RunResult run = RunScript(script + "dump now.json\n");
        EXPECT_EQ(run.status, 0) << run.output;
        return Dump("now.json");
    }
};

// One key of a session and where the focus is after it ("" when it is not checked).
struct KeyStep {
    std::string key;
    std::string focus;
};

// The script of the steps, each followed by a few frames and a dump of its own (step3.json ...).
std::string KeyScript(const std::vector<KeyStep>& steps, size_t from = 0) {
    std::string script;
    for (size_t i = 0; i < steps.size(); ++i)
        script += "key " + steps[i].key + "\nwait 6\ndump step" + std::to_string(from + i) + ".json\n";
    return script;
}

// The picture shown by the object at the path, or "".
std::string ShownPicture(const json& tree, const std::string& path) {
    const json o = SessionTest::ObjectAt(tree, path);
    return o.is_null() || !o.contains("picture") ? "" : o["picture"].get<std::string>();
}

// The kind of a picture of the drag levels (their fixture), or "".
std::string PictureKind(const std::string& picture) {
    static const json kinds =
        json::parse(ReadFile(SourceDir() / "tests" / "acceptance" / "fixtures" / "drag" / "kinds.json"));
    for (const auto& [kind, pictures] : kinds.items())
        for (const auto& p : pictures)
            if (p == picture) return kind;
    return "";
}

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

TEST_F(KeyPlaySessionTest, LevelOneSolvedByTheSingleSwitchMatchesATouchSession) {
    std::vector<std::string> touchEvents;
    json touchPrefs;
    PlayFresh(kTouchLevelOne, touchEvents, touchPrefs);

    // The focus steps every 1.2 s from the scene's start (about 0.55 s in) in reading order: Left0, Right0,
    // Left1, Right1, Left2, Right2, round again. Space goes half way between two steps, on the picture the
    // focus has reached.
    const std::string pictures[] = {Cell(0, true, 0),  Cell(0, false, 0), Cell(0, true, 1),
                                    Cell(0, false, 1), Cell(0, true, 2),  Cell(0, false, 2)};
    const int picks[] = {0, 3, 2, 5, 4, 1};  // left row r, then right row (r + 1) % 3
    std::string script = "wait 2.4s\n";
    int at = 0;
    for (size_t i = 0; i < std::size(picks); ++i) {
        for (; at != picks[i]; at = (at + 1) % 6) script += "wait 1.2s\n";
        script += "dump pick" + std::to_string(i) + ".json\nkey Space\n";
    }
    fs::remove(PrefsPath());
    {
        auto prefs = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("OneSwitch", 1);
    }
    fs::remove(EventsPath());
    const RunResult run = RunScript(script + "wait 0.6s\ndump solved.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (size_t i = 0; i < std::size(picks); ++i)
        EXPECT_EQ(Dump("pick" + std::to_string(i) + ".json")["focus"], pictures[picks[i]]) << "pick " << i;
    EXPECT_EQ(ObjectAt(Dump("pick0.json"), "/Focus/Ring")["active"], true) << "the ring shows the focus";
    EXPECT_EQ(Dump("solved.json")["game"]["state"], "Result");

    // The profile differs in the one switch alone.
    json switchPrefs = Dump("prefs.json")["entries"];
    const auto isSwitch = [](const json& entry) { return entry["key"] == "OneSwitch"; };
    const auto found = std::find_if(switchPrefs.begin(), switchPrefs.end(), isSwitch);
    ASSERT_NE(found, switchPrefs.end());
    EXPECT_EQ((*found)["value"], 1);
    switchPrefs.erase(found);
    touchPrefs.erase(std::remove_if(touchPrefs.begin(), touchPrefs.end(), isSwitch), touchPrefs.end());
    EXPECT_EQ(GameEvents(), touchEvents);
    EXPECT_EQ(switchPrefs, touchPrefs);
}

const std::string kMatchBoard = "/Canvas/Gamelev0";

TEST_F(KeyPlaySessionTest, ADragMatchLevelSolvedByKeysMatchesATouchSession) {
    // Level 5 keeps its layout: answer i belongs on slot 2, 0, 1.
    const std::string answer = kMatchBoard + "/Answer", slot = kMatchBoard + "/Slot";
    std::vector<std::string> touchEvents;
    json touchPrefs;
    PlayFresh("wait 1s\ndrag @" + answer + "0 @" + slot + "2\ndrag @" + answer + "1 @" + slot + "0\ndrag @" +
                  answer + "2 @" + slot + "1\nwait 0.6s\n",
              touchEvents, touchPrefs, 5);

    // Each answer is picked where it lies, then carried up to the slot the focus is moved onto.
    const std::vector<KeyStep> steps = {
        {"Down", slot + "0"},   {"Down", answer + "0"},   {"Return", answer + "0"}, {"Up", slot + "0"},
        {"Right", slot + "1"},  {"Right", slot + "2"},    {"Return", slot + "2"},   {"Left", slot + "1"},
        {"Down", answer + "1"}, {"Return", answer + "1"}, {"Up", slot + "1"},       {"Left", slot + "0"},
        {"Return", slot + "0"}, {"Right", slot + "1"},    {"Down", answer + "2"},   {"Return", answer + "2"},
        {"Up", slot + "2"},     {"Left", slot + "1"},     {"Return", slot + "1"},
    };
    std::vector<std::string> keyEvents;
    json keyPrefs;
    PlayFresh("wait 1s\n" + KeyScript(steps) + "wait 0.6s\ndump solved.json\n", keyEvents, keyPrefs, 5);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(Dump("step" + std::to_string(i) + ".json")["focus"], steps[i].focus) << "after step " << i;
    EXPECT_EQ(Dump("solved.json")["game"]["state"], "Result");
    EXPECT_EQ(keyEvents, touchEvents);
    EXPECT_EQ(keyPrefs, touchPrefs);
}

TEST_F(KeyPlaySessionTest, ASortLevelSolvedByKeysMatchesATouchSession) {
    // Level 20 shows one picture at a time under a plane box (left) and a car box (right); which comes
    // next is only known from the scene, so the session is replayed with one more picture sorted each time.
    const std::string board = "/Canvas/LevelPar/DragLevel2", answer = board + "/Answer/Cell";
    const std::string planes = board + "/Select (1)", cars = board + "/Select (2)";
    std::vector<KeyStep> steps = {{"Down", planes}};
    std::string touch = "wait 1s\n";
    json tree = ReplayAt(20, "wait 1s\n" + KeyScript(steps));
    ASSERT_EQ(tree["game"]["kind"], "Drag1");
    for (int sorted = 0; sorted < 8 && tree["game"]["state"] == "Gaming"; ++sorted) {
        const std::string kind = PictureKind(ShownPicture(tree, answer + "/Picture"));
        ASSERT_TRUE(kind == "plane" || kind == "car") << ShownPicture(tree, answer + "/Picture");
        const bool plane = kind == "plane";
        const std::string box = plane ? planes : cars;
        steps.insert(
            steps.end(),
            {{"Down", answer}, {"Return", answer}, {plane ? "Left" : "Right", box}, {"Return", box}});
        const json centre = ObjectAt(tree, box)["rect"];
        touch += "drag @" + answer + " " +
                 std::to_string(centre["x"].get<float>() + centre["w"].get<float>() * 0.5f) + " " +
                 std::to_string(centre["y"].get<float>() + centre["h"].get<float>() * 0.5f) + "\n";
        tree = ReplayAt(20, "wait 1s\n" + KeyScript(steps));
    }
    ASSERT_EQ(tree["game"]["state"], "Result") << "eight pictures sort the level";
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].focus.empty()) continue;
        EXPECT_EQ(Dump("step" + std::to_string(i) + ".json")["focus"], steps[i].focus) << "after step " << i;
    }

    std::vector<std::string> keyEvents, touchEvents;
    json keyPrefs, touchPrefs;
    PlayFresh("wait 1s\n" + KeyScript(steps) + "wait 0.6s\n", keyEvents, keyPrefs, 20);
    PlayFresh(touch + "wait 0.6s\n", touchEvents, touchPrefs, 20);
    EXPECT_EQ(keyEvents, touchEvents);
    EXPECT_EQ(keyPrefs, touchPrefs);
}

// The spoken lines sounding in the dump.
std::vector<std::string> Voices(const json& tree) {
    std::vector<std::string> names;
    for (const json& clip : tree["audio"])
        if (clip["channel"] == "voice") names.push_back(clip["name"]);
    return names;
}

struct PickCase {
    int level;
    const char* answer;  // the picture the second Down reaches
};

void PrintTo(const PickCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

class KeyPickVoiceTest : public KeyPlaySessionTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(KeyPickVoiceTest, APickSaysThePicturesNameOnceAndSoDoesAPress) {
    const PickCase& c = GetParam();
    SetLevel(c.level);
    RunResult run = RunScript(
        "wait 1s\nkey Down\nwait 3\nkey Down\nwait 3\ndump focused.json\nkey Return\nwait 1\n"
        "dump picked.json\nwait 3s\ndump quiet.json\nkey Up\nwait 3\nkey Return\nwait 3\n"
        "dump carried.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string name =
        "picture." + ShownPicture(Dump("focused.json"), std::string(c.answer) + "/Picture");
    ASSERT_EQ(Dump("focused.json")["focus"], c.answer);
    EXPECT_EQ(Voices(Dump("picked.json")), std::vector<std::string>{name}) << "said as it is picked";
    EXPECT_TRUE(Voices(Dump("quiet.json")).empty());
    EXPECT_TRUE(Voices(Dump("carried.json")).empty()) << "carrying the picked picture does not say it again";

    // A finger's press on the same picture says it too.
    run = RunScript("wait 1s\ndown @" + std::string(c.answer) + "\ndump pressed.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Voices(Dump("pressed.json")), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(DragBoards, KeyPickVoiceTest,
                         ::testing::Values(PickCase{5, "/Canvas/Gamelev0/Answer0"},
                                           PickCase{20, "/Canvas/LevelPar/DragLevel2/Answer/Cell"}),
                         [](const ::testing::TestParamInfo<PickCase>& param) {
                             return "Level" + std::to_string(param.param.level);
                         });

}  // namespace
}  // namespace acceptance
