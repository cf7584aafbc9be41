// Whole sessions of the drag levels, the drag-match boards and the hint, played by the built program.
// Drops are worked out from dumps: a session is replayed from a fresh profile with one more drop each time.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "SessionFixture.h"

namespace acceptance {
namespace {

// Plays the drag boards and the hint by building up a script and reading the scene it ends in. A
// test dumps the board, picks the next drop from the pictures and rectangles in the dump, adds it
// to the script and replays the whole script from a fresh profile. This holds only while the same
// script brings up the same layout on every replay. Dumps taken straight after a drop catch
// short-lived states such as the fault picture, and dumps after a wait show what the board settles
// into.
const std::string kTurn = "/Canvas/LevelPar/DragLevel";
const std::string kSort = "/Canvas/LevelPar/DragLevel2";
const std::string kMatch = "/Canvas/Gamelev0";

struct Point {
    float x = 0.f, y = 0.f;
};

// A rectangle is a corner and a size, so the centre is the corner plus half the size: x 100 with w
// 50 gives 125.
Point Centre(const json& object) {
    const json& r = object["rect"];
    return {r["x"].get<float>() + r["w"].get<float>() * 0.5f,
            r["y"].get<float>() + r["h"].get<float>() * 0.5f};
}

// Gives a point as two numbers with a space between, the form a script command takes in place of
// an @path.
std::string At(Point p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// The fourth colour component is the opacity. The fault and placed pictures are judged by it
// because they stay in the scene while hidden: 1 is shown, 0 is not.
float Alpha(const json& object) {
    return object["image"]["color"][3].get<float>();
}

// Gives "" for a missing object as well as for one without a picture, so a wrong path shows up as
// a failed comparison.
std::string PictureAt(const json& tree, const std::string& path) {
    const json o = SessionTest::ObjectAt(tree, path);
    return o.is_null() || !o.contains("picture") ? "" : o["picture"].get<std::string>();
}

// The kind ("tree", "car", ...) of each picture the two drag levels use.
std::string KindOf(const std::string& picture) {
    // Parsed on the first call and kept, since the lookup runs for many pictures on every replay.
    static const json kinds =
        json::parse(ReadFile(SourceDir() / "tests" / "acceptance" / "fixtures" / "drag" / "kinds.json"));
    for (const auto& [kind, pictures] : kinds.items())
        for (const auto& p : pictures)
            if (p == picture) return kind;
    // A picture the fixture does not list has no kind; the tests assert on this before they build
    // a drop from it.
    return "";
}

std::string Drop(const std::string& from, const std::string& to) {
    return "drag @" + from + " @" + to + "\n";
}
// The sort boxes' names hold a space, which a script path cannot: drop on their dumped centres.
std::string DropAt(const std::string& from, Point to) {
    return "drag @" + from + " " + At(to) + "\n";
}

class DragSessionTest : public SessionTest {
protected:
    // Plays `script` on a fresh profile started at `level` and returns the scene at its end.
    json Replay(int level, const std::string& script) {
        // Clears the progress and events of the previous replay, so the script always begins from
        // the same state. Removing a file that is not there yet is no error, which covers the
        // first call.
        fs::remove(PrefsPath());
        fs::remove(EventsPath());
        // Level 1 is where a profile without stored progress starts, so it needs nothing written.
        if (level > 1) SetLevel(level);
        const RunResult run = RunScript(script + "dump now.json\n");
        // An ASSERT would not compile here because it returns without a value; a failed run is
        // recorded and the function goes on to read the dump.
        EXPECT_EQ(run.status, 0) << run.output;
        return Dump("now.json");
    }

    // Level 10's answers still in the tray, as "path of the cell" -> picture.
    static std::map<std::string, std::string> TrayAnswers(const json& tree) {
        // Keyed by path, so two trays compare equal only if the same cells hold the same pictures,
        // and iteration follows the order of the paths.
        std::map<std::string, std::string> answers;
        for (int i = 0; i < 8; ++i) {
            const std::string cell = kTurn + "/Answer" + std::to_string(i) + "/Cell";
            // A cell whose picture went into the box is gone from the scene, so the map's size is
            // the number of answers still to be played.
            if (Has(tree, cell)) answers[cell] = PictureAt(tree, cell + "/Picture");
        }
        return answers;
    }
    // With wanted true this finds the first cell of the given kind, with false the first of
    // another kind: for "tree" and false, a cell showing a car will do. It gives "" when no cell
    // fits.
    static std::string TrayAnswer(const json& tree, const std::string& kind, bool wanted) {
        for (const auto& [cell, picture] : TrayAnswers(tree))
            if ((KindOf(picture) == kind) == wanted) return cell;
        return "";
    }
    static std::string AskedKind(const json& tree) {
        return KindOf(PictureAt(tree, kTurn + "/Question0/Cell/Picture"));
    }
    // The three question pictures in order. An unchanged list means that the turn has not moved
    // on.
    static std::vector<std::string> Questions(const json& tree) {
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i)
            names.push_back(PictureAt(tree, kTurn + "/Question" + std::to_string(i) + "/Cell/Picture"));
        return names;
    }
};

TEST_F(DragSessionTest, LevelTenPlaysEveryTurnThroughAWrongDropAndSucceeds) {
    std::string script = "wait 1s\n";
    json tree = Replay(10, script);
    ASSERT_EQ(tree["game"]["kind"], "Drag");
    const size_t answers = TrayAnswers(tree).size();
    ASSERT_GE(answers, 3u);
    const Point box = Centre(ObjectAt(tree, kTurn + "/Select"));
    std::vector<std::string> asked;
    // Bounded by the number of answers, so a level that never ends cannot loop forever; one that
    // ends too soon is caught by the count of asked kinds after the loop.
    for (size_t turn = 0; turn < answers && tree["game"]["state"] == "Gaming"; ++turn) {
        const std::string kind = AskedKind(tree);
        ASSERT_FALSE(kind.empty()) << "question " << PictureAt(tree, kTurn + "/Question0/Cell/Picture");
        asked.push_back(kind);
        // The wrong drop comes on the second turn, when one answer has already been used, hence
        // the count of answers - 1 below.
        if (turn == 1) {
            // A wrong picture dropped beside the box's centre.
            const std::string wrong = TrayAnswer(tree, kind, false);
            ASSERT_FALSE(wrong.empty());
            const json home = ObjectAt(tree, wrong);
            // Off the centre by 30 and 20, so that a mark placed at the finger can be told from
            // one left at the box's centre.
            const Point finger{box.x + 30.f, box.y - 20.f};
            // This replay ends right after the drop and leaves the script alone, to catch the
            // fault picture and the slide home under way.
            const json dropped = Replay(10, script + "drag @" + wrong + " " + At(finger) + "\n");
            const json fault = ObjectAt(dropped, kTurn + "/Select/Show/Fault");
            EXPECT_EQ(fault["picture"], "drag_cross");
            EXPECT_FLOAT_EQ(Alpha(fault), 1.f) << "the fault picture shows";
            EXPECT_NEAR(Centre(ObjectAt(dropped, kTurn + "/Select/Show")).x, finger.x, 1.f)
                << "at the finger";
            EXPECT_NEAR(Centre(ObjectAt(dropped, kTurn + "/Select/Show")).y, finger.y, 1.f);
            EXPECT_NE(ObjectAt(dropped, wrong)["rect"], home["rect"]) << "still sliding back";
            EXPECT_EQ(Questions(dropped), Questions(tree));

            // Now the wrong drop joins the script for good, with time to settle, so every later
            // replay goes through it too.
            script += "drag @" + wrong + " " + At(finger) + "\nwait 0.5s\n";
            tree = Replay(10, script);
            EXPECT_EQ(ObjectAt(tree, wrong)["rect"], home["rect"]) << "slid home";
            EXPECT_FLOAT_EQ(Alpha(ObjectAt(tree, kTurn + "/Select/Show/Fault")), 0.f);
            EXPECT_EQ(Centre(ObjectAt(tree, kTurn + "/Select/Show")).x, box.x);
            EXPECT_EQ(tree["game"]["state"], "Gaming");
            EXPECT_EQ(AskedKind(tree), kind) << "the turn is unchanged";
            EXPECT_EQ(TrayAnswers(tree).size(), answers - 1);
        }
        const std::string right = TrayAnswer(tree, kind, true);
        ASSERT_FALSE(right.empty()) << "no " << kind << " in the tray";
        // Each turn adds a dump under the same name, so the file read after a replay is that of
        // the newest turn. It is taken before the 0.6 s in which the next turn comes up.
        script += Drop(right, kTurn + "/Select") + "dump dropped.json\nwait 0.6s\n";
        tree = Replay(10, script);
        EXPECT_FALSE(Has(Dump("dropped.json"), right)) << "the picture went into the box";
    }
    EXPECT_EQ(asked.size(), answers) << "one turn per answer";
    // Two turns running must not ask for the same kind.
    for (size_t i = 1; i < asked.size(); ++i) EXPECT_NE(asked[i], asked[i - 1]) << i;
    EXPECT_TRUE(TrayAnswers(tree).empty());
    EXPECT_EQ(tree["game"]["state"], "Result");
    EXPECT_TRUE(Has(tree, "/Canvas/Popup/SuccScreen"));
    EXPECT_EQ(ObjectAt(tree, "/Canvas/GameScreen")["active"], false);
}

TEST_F(DragSessionTest, LevelTwentySortsEveryPictureOntoItsBoxAndSucceeds) {
    std::string script = "wait 1s\n";
    json tree = Replay(20, script);
    ASSERT_EQ(tree["game"]["kind"], "Drag1");
    const std::string answer = kSort + "/Answer/Cell";
    const std::map<std::string, std::string> boxes = {{"plane", kSort + "/Select (1)"},
                                                      {"car", kSort + "/Select (2)"}};
    // Lists the pictures sorted onto one box. Each box has four places, and a place that is
    // missing or inactive does not count, so the size is the number sorted so far.
    auto sorted = [&boxes](const json& t, const std::string& kind) {
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i) {
            const json cell = ObjectAt(t, boxes.at(kind) + "/Sorted" + std::to_string(i) + "/Picture");
            if (!cell.is_null() && cell["active"] == true) names.push_back(cell["picture"]);
        }
        return names;
    };

    // The first picture on the other kind's box: a fault that sorts nothing.
    const std::string first = PictureAt(tree, answer + "/Picture");
    const std::string firstKind = KindOf(first);
    ASSERT_FALSE(firstKind.empty()) << first;
    // No wait follows the drop, so the dump still shows the fault at full opacity.
    script += DropAt(answer, Centre(ObjectAt(tree, boxes.at(firstKind == "plane" ? "car" : "plane"))));
    json fault = Replay(20, script);
    EXPECT_FLOAT_EQ(Alpha(ObjectAt(fault, kSort + "/Show/Fault")), 1.f);
    EXPECT_TRUE(sorted(fault, "plane").empty());
    EXPECT_TRUE(sorted(fault, "car").empty());
    // The wait stays in the script, so the correct drops that follow start after the fault has
    // passed.
    script += "wait 0.5s\n";
    tree = Replay(20, script);
    EXPECT_EQ(PictureAt(tree, answer + "/Picture"), first) << "the same picture comes back";

    std::vector<std::string> shown;
    // Eight drops fill two boxes of four. No wait separates them, so the next picture must be
    // ready in the answer cell straight after a drop, and each drop must raise the total on both
    // boxes by exactly one.
    for (int drop = 0; drop < 8 && tree["game"]["state"] == "Gaming"; ++drop) {
        const std::string picture = PictureAt(tree, answer + "/Picture");
        const std::string kind = KindOf(picture);
        ASSERT_FALSE(kind.empty()) << picture;
        shown.push_back(picture);
        script += DropAt(answer, Centre(ObjectAt(tree, boxes.at(kind))));
        tree = Replay(20, script);
        EXPECT_EQ(sorted(tree, "plane").size() + sorted(tree, "car").size(), shown.size()) << picture;
    }
    EXPECT_EQ(shown.size(), 8u);
    EXPECT_EQ(tree["game"]["state"], "Result");
    EXPECT_EQ(ObjectAt(tree, answer)["active"], false);
    for (const char* kind : {"plane", "car"}) {
        const std::vector<std::string> names = sorted(tree, kind);
        EXPECT_EQ(names.size(), 4u) << kind;
        for (const std::string& name : names) EXPECT_EQ(KindOf(name), kind) << name;
    }
    // The result state is expected with the last drop itself, but the success screen is looked for
    // only 0.6 s later.
    tree = Replay(20, script + "wait 0.6s\n");
    EXPECT_TRUE(Has(tree, "/Canvas/Popup/SuccScreen"));
}

TEST_F(DragSessionTest, ADropOverEmptySpaceReturnsThePictureAtOnce) {
    const std::string cell = kTurn + "/Answer0/Cell";
    // The drag is split into down, move and up so that a dump can be taken while the picture is
    // held.
    const json tree =
        Replay(10, "wait 1s\ndump start.json\ndown @" + cell +
                       "\nmove 640 680\ndump held.json\nup 640 680\ndump dropped.json\nwait 0.5s\n");
    const json start = Dump("start.json");
    const json held = ObjectAt(Dump("held.json"), cell);
    EXPECT_NEAR(Centre(held).x, 640.f, 1.f) << "the picture follows the finger";
    EXPECT_NEAR(Centre(held).y, 680.f, 1.f);
    const json dropped = Dump("dropped.json");
    // Unlike a wrong picture dropped on the box, which slides back, this one must be home in the
    // dump that directly follows the release.
    EXPECT_EQ(ObjectAt(dropped, cell)["rect"], ObjectAt(start, cell)["rect"]) << "home in the same frame";
    EXPECT_FLOAT_EQ(Alpha(ObjectAt(dropped, kTurn + "/Select/Show/Fault")), 0.f) << "no fault";
    EXPECT_EQ(Questions(tree), Questions(start));
    EXPECT_EQ(TrayAnswers(tree), TrayAnswers(start));
    EXPECT_EQ(tree["game"]["state"], "Gaming");
}

TEST_F(DragSessionTest, AnAnswerDroppedBesideTheSlotsGoesHomeAndStaysPicked) {
    const std::string answer = kMatch + "/Answer0";
    const json tree = Replay(5, "wait 1s\ndump start.json\ndrag @" + answer + " 360 560\n");
    const json start = Dump("start.json");
    EXPECT_EQ(ObjectAt(start, answer + "/Select")["active"], false);
    EXPECT_EQ(ObjectAt(tree, answer)["rect"], ObjectAt(start, answer)["rect"]);
    EXPECT_EQ(ObjectAt(tree, answer + "/Select")["active"], true) << "highlighted";
    EXPECT_FLOAT_EQ(Alpha(ObjectAt(tree, answer)), 1.f);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FLOAT_EQ(Alpha(ObjectAt(tree, kMatch + "/Slot" + std::to_string(slot) + "/Placed")), 0.f);
    EXPECT_EQ(tree["game"]["state"], "Gaming");

    // A press on empty space then does not drag that answer onto a slot.
    const json after =
        Replay(5, "wait 1s\ndrag @" + answer + " 360 560\ndrag 360 560 @" + kMatch + "/Slot0\n");
    // The answer is still picked from the first drag, but being picked is not enough: a drag that
    // starts away from it must not carry it along.
    EXPECT_EQ(ObjectAt(after, answer)["rect"], ObjectAt(start, answer)["rect"]);
    EXPECT_FLOAT_EQ(Alpha(ObjectAt(after, kMatch + "/Slot0/Placed")), 0.f) << "nothing placed";
}

TEST_F(DragSessionTest, LevelFiveShowsItsFixedLayoutAndPlacingEveryAnswerRightSucceeds) {
    // The table counts from 0, so level 5 is entry 4, which the dump confirms below.
    const json entry = LevelTable()[4];
    ASSERT_EQ(entry["kind"], "Drag2");
    std::string script = "wait 1s\n";
    const json start = Replay(5, script);
    EXPECT_EQ(start["game"]["kind"], "Drag2");
    EXPECT_EQ(start["game"]["entry"], 4);
    // For each slot, the index of the right picture it shows: slot 0 shows right[1], slot 1
    // right[2] and slot 2 right[0]. The answers keep the table's order.
    const int pairs[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(PictureAt(start, kMatch + "/Slot" + n + "/Picture"), entry["right"][pairs[i]]) << i;
        EXPECT_EQ(PictureAt(start, kMatch + "/Answer" + n + "/Picture"), entry["left"][i]) << "unshuffled";
    }
    // With three pairs the fourth slot may be absent or merely inactive; both count as not in
    // play.
    const json fourth = ObjectAt(start, kMatch + "/Slot3");
    EXPECT_TRUE(fourth.is_null() || fourth["active"] == false);

    for (int i = 0; i < 3; ++i) {
        // Looks for the slot that shows the partner of answer i; for answer 0 that is right[0],
        // found at slot 2. Reaching 3 means no slot shows it, which the assertion below reports.
        int slot = 0;
        while (slot < 3 && PictureAt(start, kMatch + "/Slot" + std::to_string(slot) + "/Picture") !=
                               entry["right"][i].get<std::string>())
            ++slot;
        ASSERT_LT(slot, 3) << i;
        script += Drop(kMatch + "/Answer" + std::to_string(i), kMatch + "/Slot" + std::to_string(slot));
        // Taken with two of the three answers placed, when the level must still be in play.
        if (i == 1) script += "dump two.json\n";
    }
    // solved.json is the frame of the verdict, while the returned scene is 0.6 s later, when the
    // success screen is up.
    const json solved = Replay(5, script + "dump solved.json\nwait 0.6s\nprefs prefs.json\n");
    EXPECT_EQ(Dump("two.json")["game"]["state"], "Gaming") << "judged only when all are placed";
    const json judged = Dump("solved.json");
    EXPECT_EQ(judged["game"]["state"], "Result");
    for (int slot = 0; slot < 3; ++slot) {
        const json placed = ObjectAt(judged, kMatch + "/Slot" + std::to_string(slot) + "/Placed");
        EXPECT_FLOAT_EQ(Alpha(placed), 1.f) << slot;
        // The same pairing as above, written as a formula: slot 0 holds left[1], slot 1 left[2],
        // and slot 2 wraps round to left[0].
        EXPECT_EQ(placed["picture"], entry["left"][(slot + 1) % 3]) << slot;
    }
    EXPECT_TRUE(Has(solved, "/Canvas/Popup/SuccScreen"));
    // Stays 0 if the key was never stored, so a missing entry fails the check as well.
    int levelNum = 0;
    const json prefs = Dump("prefs.json");
    for (const auto& e : prefs["entries"])
        if (e["key"] == "LevelNum") levelNum = e["value"];
    EXPECT_EQ(levelNum, 6);
}

TEST_F(DragSessionTest, AResetDuringAHintEndsItAndOffersTheButtonAgain) {
    SetLevel(2);
    const RunResult run = RunScript(
        "wait 1s\ntap @/Canvas/GameScreen/Hint\nwait 0.5s\ndump hinting.json\n"
        "tap @/Canvas/GameScreen/BtnReset\nwait 2\ndump reset.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Makes sure a hint was really running; without it, the checks after the reset would pass even
    // if the hint had never begun.
    ASSERT_EQ(ObjectAt(Dump("hinting.json"), "/Canvas/HintGuide/Finger")["active"], true);
    const json reset = Dump("reset.json");
    EXPECT_EQ(ObjectAt(reset, "/Canvas/HintGuide/Finger")["active"], false);
    const json line = ObjectAt(reset, "/Canvas/HintGuide")["line"];
    // A cleared line is one whose two ends coincide, so the ends are compared with each other and
    // not with a position.
    EXPECT_EQ(line["from"], line["to"]) << "no hint line to the cells before the shuffle";
    EXPECT_EQ(ObjectAt(reset, "/Canvas/GameScreen/Hint")["active"], true);
}

TEST_F(DragSessionTest, TheHintJoinsTheFirstOpenPairAndEndsWhenThatPairIsConnected) {
    const json entry = LevelTable()[0];
    const json start = Replay(1, "wait 1s\n");
    // The rows are read from the dump because the order on screen need not be the table's.
    const std::vector<std::string> left = Pictures(start, 0, true, 3), right = Pictures(start, 0, false, 3);
    // The right row of the pair shown on a left row.
    auto partner = [&](int row) {
        // Goes from the left picture to its pair in the table, then to the right row showing that
        // pair's other picture. If the row shows left[1] and the right rows show right[2],
        // right[0], right[1], the pair is 1 and the answer is row 2. Both searches rely on the
        // board showing only this entry's pictures.
        int pair = 0;
        while (entry["left"][pair] != left[static_cast<size_t>(row)]) ++pair;
        int r = 0;
        while (right[static_cast<size_t>(r)] != entry["right"][pair].get<std::string>()) ++r;
        return r;
    };
    const std::string hint = "/Canvas/HintGuide";
    // Rows 0 and 1 are joined first, which leaves row 2 as the only open pair the hint can point
    // at. The three dumps then fall at the start of the finger's trip, 1 s in and 2 s in.
    const std::string script = "wait 1s\n" + Drag(0, 0, partner(0)) + Drag(0, 1, partner(1)) +
                               "tap @/Canvas/GameScreen/Hint\ndump shown.json\nwait 1s\ndump later.json\n"
                               "wait 1s\ndump back.json\n" +
                               Drag(0, 2, partner(2)) + "dump solved.json\n";
    Replay(1, script);

    const json shown = Dump("shown.json");
    EXPECT_EQ(shown["game"]["state"], "Gaming");
    const json line = ObjectAt(shown, hint)["line"];
    const Point from = Centre(ObjectAt(shown, Cell(0, true, 2)));
    const Point to = Centre(ObjectAt(shown, Cell(0, false, partner(2))));
    // The line runs between the cells' inner sides, 100 in from each centre: centres at x 200 and
    // 900 give a line from 300 to 800.
    EXPECT_NEAR(line["from"][0].get<float>(), from.x + 100.f, 0.5f);
    EXPECT_NEAR(line["from"][1].get<float>(), from.y, 0.5f);
    EXPECT_NEAR(line["to"][0].get<float>(), to.x - 100.f, 0.5f);
    EXPECT_NEAR(line["to"][1].get<float>(), to.y, 0.5f);
    EXPECT_EQ(ObjectAt(shown, hint + "/Finger")["active"], true);
    EXPECT_EQ(ObjectAt(shown, "/Canvas/GameScreen/Hint")["active"], false) << "the button hides";

    // The finger travels along the hint line and back, a second each way.
    const Point a = Centre(ObjectAt(shown, hint + "/Finger"));
    const Point b = Centre(ObjectAt(Dump("later.json"), hint + "/Finger"));
    // The line's own extent: the distance between the centres less 100 at each end, so 900 - 200 -
    // 200 = 500 in that example.
    const float dx = to.x - from.x - 200.f, dy = to.y - from.y;
    // Divided by the line's length, the cross product is how far the finger strayed sideways. For
    // a line of (300, 400) and a move of (304, 397) it is 2500 / 500 = 5, which would fail the
    // limit of 1.
    const float cross = (b.x - a.x) * dy - (b.y - a.y) * dx;
    EXPECT_NEAR(cross / std::hypot(dx, dy), 0.f, 1.f) << "parallel to the line";
    // After one second the finger must have covered more than 80% of the line, which leaves room
    // for a dump a little before or after the turning point.
    EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 0.8f * std::hypot(dx, dy));
    EXPECT_EQ(ObjectAt(Dump("back.json"), hint + "/Finger")["rect"],
              ObjectAt(shown, hint + "/Finger")["rect"]);

    // Dumped right after the last pair is joined, so the hint must be gone at once and not when
    // its trip ends.
    const json solved = Dump("solved.json");
    EXPECT_EQ(solved["game"]["state"], "Result");
    EXPECT_EQ(ObjectAt(solved, hint + "/Finger")["active"], false);
    EXPECT_EQ(ObjectAt(solved, hint)["line"]["from"], ObjectAt(solved, hint)["line"]["to"]) << "line cleared";
    EXPECT_EQ(ObjectAt(solved, "/Canvas/GameScreen/Hint")["active"], true);
}

}  // namespace
}  // namespace acceptance
