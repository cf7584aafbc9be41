// Whole sessions of line levels, played by the built program: solving, failing and retrying, levels past
// the end of the table, and connecting by taps.
#include <algorithm>
#include <cmath>
#include <set>

#include "SessionFixture.h"

namespace acceptance {
namespace {

// Runs the built game headlessly on small scripts of drags, taps, waits and dumps, then compares
// the dumped scenes, stored preferences and event log with the level table. The helpers read a
// dump in two ways: DrawnLines and IsRed tell which lines exist and how they were judged, while
// PairsOf and Solution turn the shown pictures back into pair indices and those into drags. Where
// the layout is not known beforehand, a first run only looks at it, and a second run with the same
// seed plays it. Runs within one test share a profile, so SetLevel comes before them.
const json kRed = json::array({1.0, 0.0, 0.0, 1.0});

// Both ends must equal kRed exactly, so a line with a single red end does not count as red.
bool IsRed(const json& line) {
    return line["line"]["startColor"] == kRed && line["line"]["endColor"] == kRed;
}

// Measures from a line's end, an [x, y] array, to the middle of a rect given by its corner and
// size. For x 10, y 20, w 40, h 60 the middle is (30, 50), so the point (33, 54) is 5 away.
float Distance(const json& point, const json& rect) {
    const float cx = rect["x"].get<float>() + rect["w"].get<float>() * 0.5f;
    const float cy = rect["y"].get<float>() + rect["h"].get<float>() * 0.5f;
    return std::hypot(point[0].get<float>() - cx, point[1].get<float>() - cy);
}

// The lines of a board whose two ends differ (drawn or drawing).
std::vector<json> DrawnLines(const json& tree, int board) {
    std::vector<json> lines;
    // Four is the upper bound of rows looked for; on a board with fewer lines the lookup gives
    // null and the index is skipped. A line at rest has both ends at one point, which is how it is
    // told from a drawn one.
    for (int i = 0; i < 4; ++i) {
        json line = SessionTest::ObjectAt(
            tree, "/Canvas/GameAr" + std::to_string(board) + "/Lines/Line" + std::to_string(i));
        if (!line.is_null() && line["line"]["from"] != line["line"]["to"]) lines.push_back(line);
    }
    return lines;
}

// The pair index of each shown picture, from the entry's own lists.
std::vector<int> PairsOf(const std::vector<std::string>& shown, const json& names) {
    // The result keeps the order of `shown`, so its index is the row on the board. A name that is
    // not in the list gives -1, and if a name were listed twice the later index would win.
    std::vector<int> pairs;
    for (const std::string& name : shown) {
        int pair = -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) pair = static_cast<int>(i);
        pairs.push_back(pair);
    }
    return pairs;
}

// Drags that join left row i to the right row showing pair (pair of left i) + shift.
std::string Solution(const json& tree, const json& entry, int board, int shift) {
    // Shift 0 gives the right answer; a shift of 1 makes each line wrong when there are at least
    // two pairs. With left pairs 2, 0, 1 and right pairs 1, 2, 0, left row 0 wants pair (2 + 1) %
    // 3 = 0 at shift 1, which lies in right row 2. The shift only permutes the pairs, so no right
    // cell is used twice. Both columns must hold the same pairs: a wanted pair that is missing on
    // the right would give a row past the last one.
    const int pairs = static_cast<int>(entry["left"].size());
    const std::vector<int> left = PairsOf(SessionTest::Pictures(tree, board, true, pairs), entry["left"]);
    const std::vector<int> right = PairsOf(SessionTest::Pictures(tree, board, false, pairs), entry["right"]);
    std::string script;
    for (int row = 0; row < pairs; ++row) {
        const int wanted = (left[static_cast<size_t>(row)] + shift) % pairs;
        const auto at = std::find(right.begin(), right.end(), wanted);
        script += SessionTest::Drag(board, row, static_cast<int>(at - right.begin()));
    }
    return script;
}

class LineLevelSessionTest : public SessionTest {};

TEST_F(LineLevelSessionTest, LevelOneSolvedByDraggingShowsSuccessAndStartsLevelTwo) {
    // The drags rely on the right column showing pairs 2, 0, 1: left row 0 finds its pair in right
    // row 1, row 1 in row 2 and row 2 in row 0. "solved" is dumped straight after the last drag,
    // "opened" 0.6 s later, just past the 0.5 s delay of the success screen, and "filled" another
    // 1.2 s on, when the progress bar has finished moving.
    RunResult run = RunScript(
        "wait 1s\ndump start.json\n" + Drag(0, 0, 1) + Drag(0, 1, 2) + "dump two.json\n" + Drag(0, 2, 0) +
        "dump solved.json\nwait 0.6s\ndump opened.json\nwait 1.2s\ndump filled.json\n"
        "tap @/Canvas/Popup/SuccScreen/Card/BtnNext\nwait 2\ndump level2.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json entry = LevelTable()[0];

    const json start = Dump("start.json");
    EXPECT_EQ(start["game"]["level"], 1);
    EXPECT_EQ(Pictures(start, 0, true, 3),
              (std::vector<std::string>{entry["left"][0], entry["left"][1], entry["left"][2]}));
    // The listed right pictures appear turned by one row, which is the layout the scripted drags
    // were written for. A change to this order breaks the solution above as well.
    EXPECT_EQ(Pictures(start, 0, false, 3),
              (std::vector<std::string>{entry["right"][2], entry["right"][0], entry["right"][1]}));
    EXPECT_EQ(ObjectAt(start, "/Canvas/GameScreen/LevelText")["text"], "LEVEL 1");
    EXPECT_EQ(ObjectAt(start, "/Canvas/GameScreen/Guidefin")["active"], true) << "level 1 shows its guide";

    EXPECT_EQ(Dump("two.json")["game"]["state"], "Gaming") << "two of three lines judge nothing";
    const json solved = Dump("solved.json");
    EXPECT_EQ(solved["game"]["state"], "Result");
    EXPECT_EQ(DrawnLines(solved, 0).size(), 3u);
    for (const json& line : DrawnLines(solved, 0)) EXPECT_FALSE(IsRed(line)) << line.dump();
    EXPECT_FALSE(Has(solved, "/Canvas/Popup/SuccScreen")) << "the success screen waits 0.5 s";

    const json opened = Dump("opened.json");
    EXPECT_EQ(ObjectAt(opened, "/Canvas/Popup/SuccScreen/Card/Name")["text"], "Baby");
    EXPECT_EQ(ObjectAt(opened, "/Canvas/Popup/SuccScreen/Card/Verdict/Mark")["picture"], "ui_check")
        << "a shape, not only colours, tells a win";
    EXPECT_EQ(ObjectAt(opened, "/Canvas/Popup/SuccScreen/Card/text")["text"], "0%");
    EXPECT_FLOAT_EQ(ObjectAt(opened, "/Canvas/Popup/SuccScreen/Card/jindu")["image"]["fill"].get<float>(),
                    0.f);
    // The game screen is hidden under the result, not removed, so it is still found in the dump.
    EXPECT_EQ(ObjectAt(opened, "/Canvas/GameScreen")["active"], false);
    const json filled = Dump("filled.json");
    EXPECT_EQ(ObjectAt(filled, "/Canvas/Popup/SuccScreen/Card/text")["text"], "10%");
    // The fill is a fraction and the caption a percentage, so 10% goes with 0.1. The comparison
    // has a tolerance because the bar arrives there by moving.
    EXPECT_NEAR(ObjectAt(filled, "/Canvas/Popup/SuccScreen/Card/jindu")["image"]["fill"].get<float>(), 0.1f,
                1e-4f);

    const json level2 = Dump("level2.json");
    EXPECT_EQ(level2["game"]["level"], 2);
    EXPECT_EQ(level2["game"]["state"], "Gaming");
    EXPECT_EQ(ObjectAt(level2, "/Canvas/GameScreen/LevelText")["text"], "LEVEL 2");
    EXPECT_FALSE(Has(level2, "/Canvas/Popup/SuccScreen"));

    const json entries = Dump("prefs.json")["entries"];
    std::map<std::string, json> prefs;
    // The dump lists entries as key and value objects; the map lets them be looked up by name. A
    // key that was not stored reads as null here, so its comparison fails instead of throwing.
    for (const auto& e : entries) prefs[e["key"].get<std::string>()] = e["value"];
    EXPECT_EQ(prefs["LevelNum"], 2);
    EXPECT_EQ(prefs["Coins"], 10);
    EXPECT_EQ(prefs["idx"], 0);
    EXPECT_EQ(prefs["NowGrade"], 10.0);

    // The attribution connection reports at its first frame, after the flow's entry: a fresh install's
    // first start also reports the "old" connection, before the connection itself.
    const std::vector<std::string> expected = {"start game:level:1",
                                               "start game:times:1",
                                               "start game:people:1",
                                               "design homepage:enter",
                                               "design attribution:connect_old",
                                               "design attribution:connect",
                                               "complete game:people:1",
                                               "complete game:level:1",
                                               "complete continuePage2:0:1",
                                               "start game:level:2",
                                               "start game:times:2",
                                               "start game:people:2",
                                               "complete click_next:people:2"};
    // The whole list is compared, so an extra, missing or reordered event fails. Note the order at
    // the tap on Next: the three starts of level 2 come before the click_next event.
    EXPECT_EQ(GameEvents(), expected);
    // Reads the raw file up to its first newline and parses that one record, because the list
    // above does not show which record opened the file.
    EXPECT_EQ(json::parse(ReadFile(EventsPath()).substr(0, ReadFile(EventsPath()).find('\n')))["kind"],
              "start")
        << "the catalogue starts the service first";
}

TEST_F(LineLevelSessionTest, WrongLinesTurnRedAtTheLastLineAndNoThanksRetriesTheSameLayout) {
    SetLevel(2);
    NoAdverts();
    // This run makes no move, so the stored level is still 2 when the next run starts and lays out
    // the same board.
    ASSERT_EQ(RunScript("wait 1s\ndump layout.json\n").status, 0);
    const json layout = Dump("layout.json");
    const json entry = LevelTable()[1];
    // The pair indices below are looked up in table entry 1, so the test stops here if level 2
    // shows another entry.
    ASSERT_EQ(layout["game"]["entry"], 1);
    const std::vector<std::string> left = Pictures(layout, 0, true, 3), right = Pictures(layout, 0, false, 3);

    // The same seed lays level 2 out the same way: one right line, then two swapped ones.
    const std::vector<int> l = PairsOf(left, entry["left"]), r = PairsOf(right, entry["right"]);
    // Turns r round, from row to pair into pair to row: with r = 2, 0, 1, pair 0 is in row 1 and
    // pair 1 in row 2.
    auto rowOf = [&r](int pair) { return static_cast<int>(std::find(r.begin(), r.end(), pair) - r.begin()); };
    // Left row 0 goes to its own partner, while rows 1 and 2 take each other's. A wrong line is
    // thus already on the board at "two", which shows that judging waits for the last line.
    const std::string lines = Drag(0, 0, rowOf(l[0])) + "dump one.json\n" + Drag(0, 1, rowOf(l[2])) +
                              "dump two.json\n" + Drag(0, 2, rowOf(l[1])) + "dump three.json\n";
    // The single frame before "failed" lets the fail screen open. The further 1.6 s passes the 1.5
    // s after which BtnNoThank appears; a tap sent earlier would find the button still inactive.
    RunResult run = RunScript("wait 1s\n" + lines +
                              "wait 1\ndump failed.json\nwait 1.6s\ndump choice.json\n"
                              "tap @/Canvas/Popup/FailScreen/Card/BtnNoThank\nwait 10\ndump retry.json\n");
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* name : {"one.json", "two.json"}) {
        const json tree = Dump(name);
        EXPECT_EQ(tree["game"]["state"], "Gaming") << name;
        for (const json& line : DrawnLines(tree, 0)) EXPECT_FALSE(IsRed(line)) << name;
    }
    const json three = Dump("three.json");
    EXPECT_EQ(three["game"]["state"], "Result");
    const std::vector<json> drawn = DrawnLines(three, 0);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), IsRed), 2) << "the two swapped lines are red";
    // Checks the match both ways: the two red lines must have a dash and the correct one must not.
    for (const json& line : drawn)
        EXPECT_EQ(line["line"].contains("dash"), IsRed(line)) << "a wrong line is dashed as well as red";
    EXPECT_FALSE(Has(three, "/Canvas/Popup/FailScreen")) << "the fail screen opens one frame later";

    const json failed = Dump("failed.json");
    ASSERT_TRUE(Has(failed, "/Canvas/Popup/FailScreen"));
    EXPECT_EQ(ObjectAt(failed, "/Canvas/Popup/FailScreen/Card/Verdict/Mark")["picture"], "ui_close");
    // The wrong board shakes the camera, which the canvas is seen through, and flashes its edges.
    EXPECT_TRUE(ObjectAt(failed, "/MainCamera").contains("rotation"));
    EXPECT_EQ(ObjectAt(failed, "/MainCamera")["fields"]["CameraShake"]["isRunning"], true);
    EXPECT_EQ(ObjectAt(failed, "/ShakeFlash")["active"], true);
    EXPECT_EQ(ObjectAt(failed, "/Canvas/GameScreen")["active"], false);
    EXPECT_EQ(ObjectAt(failed, "/Canvas/Popup/FailScreen/Card/BtnNoThank")["active"], false);
    const json choice = Dump("choice.json");
    EXPECT_EQ(ObjectAt(choice, "/MainCamera")["fields"]["CameraShake"]["isRunning"], false);
    EXPECT_EQ(ObjectAt(choice, "/ShakeFlash")["active"], false);
    EXPECT_EQ(ObjectAt(choice, "/Canvas/Popup/FailScreen/Card/BtnNoThank")["active"], true)
        << "shown after 1.5 s";
    const std::string revive = "/Canvas/Popup/FailScreen/Card/BtnRevive";
    // NoAdverts leaves nothing to show, so the revive button stays in its loading look: not
    // pressable, Loading on and Shine off.
    EXPECT_EQ(ObjectAt(choice, revive)["button"]["interactable"], false) << "no advert is ready";
    EXPECT_EQ(ObjectAt(choice, revive + "/Loading")["active"], true);
    EXPECT_EQ(ObjectAt(choice, revive + "/Shine")["active"], false);

    const json retry = Dump("retry.json");
    EXPECT_EQ(retry["game"]["state"], "Gaming");
    EXPECT_EQ(retry["game"]["level"], 2);
    EXPECT_EQ(retry["game"]["entry"], 1);
    EXPECT_FALSE(Has(retry, "/Canvas/Popup/FailScreen"));
    EXPECT_EQ(Pictures(retry, 0, true, 3), left) << "a retry keeps the layout";
    EXPECT_EQ(Pictures(retry, 0, false, 3), right);
    EXPECT_TRUE(DrawnLines(retry, 0).empty());
    // DrawnLines leaves out lines whose ends meet, so the three lines are fetched directly here.
    // Otherwise a colour or dash left over from the failed try would go unseen until the line was
    // drawn again.
    for (int i = 0; i < 3; ++i) {
        const json line = ObjectAt(retry, "/Canvas/GameAr0/Lines/Line" + std::to_string(i));
        EXPECT_FALSE(IsRed(line)) << i;
        EXPECT_FALSE(line["line"].contains("dash")) << i;
    }
}

TEST_F(LineLevelSessionTest, LevelsPastTheTablePickFromTheThirdEntryOnAndARetryKeepsThePick) {
    const json table = LevelTable();
    const int n = static_cast<int>(table.size());
    // One past the last level that has an entry of its own. The seed runs below make no moves, so
    // they all start from this level.
    SetLevel(n + 1);
    NoAdverts();  // a retry past level 3 may offer an interstitial; none fills here, so play goes on at once
    std::set<int> picks;
    int lineSeed = -1;
    json first;
    for (int seed = 1; seed <= 8; ++seed) {
        ASSERT_EQ(RunScript("wait 1s\ndump pick.json\n", seed).status, 0);
        const json pick = Dump("pick.json");
        const int entry = pick["game"]["entry"];
        EXPECT_EQ(pick["game"]["level"], n + 1);
        // The range is 2 to n - 1 as a zero-based index, so the first two entries are never
        // expected past the end of the table.
        EXPECT_GE(entry, 2);
        EXPECT_LT(entry, n);
        picks.insert(entry);
        const json& data = table[static_cast<size_t>(entry)];
        // Keeps only the first seed that lands on a line entry, as the picks may be of other
        // kinds, which Solution cannot play. -1 means none has been found yet.
        if (lineSeed < 0 && data.value("kind", "") == "Line") {
            lineSeed = seed;
            first = pick;
            // Entries of three pairs are played on board 0 and the other line entries on board 1.
            const int board = data["left"].size() == 3 ? 0 : 1;
            EXPECT_EQ(pick["game"]["board"], board);
            std::vector<std::string> shown =
                Pictures(pick, board, true, static_cast<int>(data["left"].size()));
            std::vector<std::string> listed = data["left"];
            // Rows may be laid out in another order than the entry lists them, so both sides are
            // sorted and only the set of pictures, with any repeats, is compared.
            std::sort(shown.begin(), shown.end());
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(shown, listed) << "the board shows the picked entry";
        }
    }
    EXPECT_GT(picks.size(), 1u) << "different seeds pick different entries";
    ASSERT_GE(lineSeed, 0) << "no seed picked a line entry";

    const int entry = first["game"]["entry"];
    const json& data = table[static_cast<size_t>(entry)];
    const int board = first["game"]["board"];
    const int pairs = static_cast<int>(data["left"].size());
    // The drags are worked out from the earlier dump, so this run must be given lineSeed to meet
    // the same layout. Shift 1 joins each left picture to the next pair's partner, for example
    // pair 3 of four to pair (3 + 1) % 4 = 0, which fails the level and leads to the retry.
    RunResult run =
        RunScript("wait 1s\ndump again.json\n" + Solution(first, data, board, 1) +
                      "wait 1\nwait 1.6s\ntap @/Canvas/Popup/FailScreen/Card/BtnNoThank\nwait 10\n"
                      "dump retry.json\n",
                  lineSeed);
    ASSERT_EQ(run.status, 0) << run.output;
    const json again = Dump("again.json");
    // Dumped before the first drag, so a run that was not repeated shows up here and not as a
    // puzzling result after the retry.
    EXPECT_EQ(again["game"]["entry"], entry) << "the same seed gives the same run";
    EXPECT_EQ(Pictures(again, board, true, pairs), Pictures(first, board, true, pairs));
    EXPECT_EQ(Pictures(again, board, false, pairs), Pictures(first, board, false, pairs));
    const json retry = Dump("retry.json");
    EXPECT_EQ(retry["game"]["state"], "Gaming");
    // Past the table the entry comes from a random pick, so equality here shows that the retry did
    // not draw again.
    EXPECT_EQ(retry["game"]["entry"], entry) << "a retry keeps the entry";
    EXPECT_EQ(Pictures(retry, board, true, pairs), Pictures(first, board, true, pairs));
    EXPECT_EQ(Pictures(retry, board, false, pairs), Pictures(first, board, false, pairs));
}

TEST_F(LineLevelSessionTest, TappingACellThenOneOfTheOtherSideConnectsThem) {
    // Right row 1 holds the partner of left row 0 on level 1, so the link made by the two taps is
    // a correct one.
    RunResult run = RunScript("wait 1s\ntap @" + Cell(0, true, 0) + "\ndump selected.json\ntap @" +
                              Cell(0, false, 1) + "\ndump linked.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json selected = Dump("selected.json");
    EXPECT_EQ(ObjectAt(selected, Cell(0, true, 0) + "/Frame")["active"], true) << "a tap selects";
    EXPECT_TRUE(DrawnLines(selected, 0).empty());

    const json linked = Dump("linked.json");
    const std::vector<json> lines = DrawnLines(linked, 0);
    // Stops the test before lines[0] is read if no line was drawn.
    ASSERT_EQ(lines.size(), 1u);
    // The line must start within one unit of the middle of the cell tapped first and end as close
    // to that of the second, so a reversed line fails too.
    EXPECT_LT(Distance(lines[0]["line"]["from"], ObjectAt(linked, "/Canvas/GameAr0/Left0")["rect"]), 1.f);
    EXPECT_LT(Distance(lines[0]["line"]["to"], ObjectAt(linked, "/Canvas/GameAr0/Right1")["rect"]), 1.f);
    EXPECT_FALSE(IsRed(lines[0]));
    // One line of three does not complete the board, so nothing is judged yet.
    EXPECT_EQ(linked["game"]["state"], "Gaming");
}

}  // namespace
}  // namespace acceptance
