// The program as a whole, run headless: scripts, screenshots and dumps, the demo without a display, the
// level table checker, and the command line's errors.
#include <string_view>

#include "SessionFixture.h"
#include "backends/sdl/OffscreenCanvas.h"

namespace acceptance {
namespace {

// Tests either go through RunScript, which plays a script, or through Run, which takes the bare
// command line and, where needed, a prefix that sets its environment. What they judge is what a
// user would see: exit status, printed output, and the files left in the test's own directory.
class HeadlessSessionTest : public SessionTest {};

// A log file line starts with its UTC time: "2026-12-24T09:03:07.314Z ".
constexpr std::string_view kStamp = "0000-00-00T00:00:00.000Z ";
// Matches the first 25 characters against kStamp, where a '0' stands for any digit and every other
// character must be itself. At index 4, for example, only '-' will do. It judges the shape alone,
// so a month of 99 would pass. The length check comes first because the loop indexes the line
// without looking at its end.
bool Stamped(std::string_view line) {
    if (line.size() < kStamp.size()) return false;
    for (size_t i = 0; i < kStamp.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (kStamp[i] == '0' ? !digit : line[i] != kStamp[i]) return false;
    }
    return true;
}

TEST_F(HeadlessSessionTest, ScriptWritesScreenshotAndDumpsOfTheFirstLevel) {
    RunResult run = RunScript("wait 1s\nshot start.png\ndump tree.json\nprefs prefs.json\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path shot = dir / "shots" / "start.png";
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    // The path is made canonical because the program prints it in full, while the test's directory
    // may be reached through a symbolic link.
    EXPECT_NE(run.output.find(fs::weakly_canonical(shot).string()), std::string::npos)
        << "pairlink says where the screenshot is:\n"
        << run.output;
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
    EXPECT_TRUE(fs::exists(dir / "events.jsonl"));

    const json tree = Dump("tree.json");
    for (const char* path :
         {"/MainCamera", "/EventSystem", "/Canvas/GameScreen/BtnReset", "/Canvas/GameScreen/BtnBack",
          "/Canvas/GameScreen/Hint", "/Canvas/Popup", "/Canvas/Top", "/Contral", "/GamePlay", "/Ads",
          "/GAWrapper", "/AudioManager", "/VibratorAndroid", "/MobileNotifications"})
        EXPECT_TRUE(Has(tree, path)) << path;
    EXPECT_EQ(ObjectAt(tree, "/MobileNotifications")["scene"], ObjectAt(tree, "/GamePlay")["scene"])
        << "made in the start-up scene, kept alive into the game as the game flow is";
    EXPECT_EQ(ObjectAt(tree, "/MainCamera")["tag"], "MainCamera");
    // Level 1 is played on the first line board, so the second must be hidden.
    EXPECT_EQ(ObjectAt(tree, "/Canvas/GameAr0")["active"], true);
    EXPECT_EQ(ObjectAt(tree, "/Canvas/GameAr1")["active"], false);
    EXPECT_EQ(ObjectAt(tree, "/Canvas/MainScreen")["active"], false) << "play begins at once";
    EXPECT_EQ(ObjectAt(tree, Cell(0, true, 0))["tag"], "Player");
    // Buttons a finger can hit; pictures large enough to see.
    for (const char* path :
         {"/Canvas/GameScreen/BtnReset", "/Canvas/GameScreen/BtnBack", "/Canvas/GameScreen/Hint"})
        EXPECT_GE(ObjectAt(tree, path)["rect"]["h"].get<float>(), 96.f) << path;
    // Bounded on both sides: large enough to see, yet not so wide as to outgrow its place on the
    // board.
    const float picture = ObjectAt(tree, Cell(0, true, 0) + "/Picture")["rect"]["w"];
    EXPECT_GE(picture, 150.f);
    EXPECT_LE(picture, 180.f);
    // The bottom strip stays free for the banner.
    for (const auto& o : tree["objects"]) {
        // Hidden objects, objects without a picture and the backgrounds are left out; backgrounds
        // may run down under the banner. The y of a rect counts up from the bottom edge, so 70 is
        // the lowest a picture may begin.
        if (!o["active"].get<bool>() || !o.contains("picture") ||
            o["path"].get<std::string>().find("Background") != std::string::npos)
            continue;
        EXPECT_GE(o["rect"]["y"].get<float>(), 70.f) << o["path"];
    }

    engine::sdl::RgbaImage image;
    ASSERT_TRUE(engine::sdl::ReadImage(shot.string(), image));
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 1280);

    EXPECT_TRUE(Dump("prefs.json")["entries"].is_array());
    // Headless the device is the canvas.
    EXPECT_EQ(tree["device"], json({{"platform", "Desktop"},
                                    {"model", "Headless"},
                                    {"screenWidth", 720},
                                    {"screenHeight", 1280},
                                    {"dpi", 0.0},
                                    {"notched", false},
                                    {"tablet", false}}));
}

TEST_F(HeadlessSessionTest, SameScriptAndSeedGiveTheSameScreenshot) {
    SetLevel(3);
    // The script links one pair, then presses a second picture and moves without letting go, so
    // the screenshot holds a finished line and one still being dragged.
    const std::string script =
        "wait 1s\n" + Drag(0, 0, 2) + "down @" + Cell(0, true, 1) + "\nmove 400 500\nshot a.png\n";
    ASSERT_EQ(RunScript(script, 5).status, 0);
    // Read into memory before the second run, which writes its screenshot to the same path.
    const std::string first = ReadFile(dir / "shots" / "a.png");
    ASSERT_EQ(RunScript(script, 5).status, 0);
    // Two empty reads would compare equal, so the first must have content for the comparison to
    // mean anything.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadFile(dir / "shots" / "a.png"));
}

// The picture and font libraries (and their dependency trees) cost more to bind than the rest of the start:
// a run that draws nothing never opens them, and the first screenshot opens them. The loader's own trace
// names every shared object it opens.
TEST_F(HeadlessSessionTest, PictureAndFontLibrariesOpenOnlyWhenSomethingIsDrawn) {
    // LD_DEBUG=files makes the loader print each shared object it opens, and that trace is
    // searched along with the program's own output. Three frames without a screenshot draw
    // nothing.
    const RunResult frames = Run({"--headless", "--frames", "3", "--prefs", PrefsPath()}, "LD_DEBUG=files ");
    ASSERT_EQ(frames.status, 0) << frames.output;
    // SDL itself is opened in any case. Finding it shows that the trace was captured; without
    // this, the two absence checks below would also pass on an empty trace.
    ASSERT_NE(frames.output.find("libSDL2-2.0.so"), std::string::npos) << "the trace is there";
    EXPECT_EQ(frames.output.find("libSDL2_image"), std::string::npos);
    EXPECT_EQ(frames.output.find("libSDL2_ttf"), std::string::npos);

    // Written by hand rather than through RunScript, because this run needs the loader's variable
    // in front of the command.
    std::ofstream(dir / "shot.script") << "wait 1s\nshot start.png\n";
    const RunResult shot =
        Run({"--script", "shot.script", "--prefs", PrefsPath(), "--shots", "shots"}, "LD_DEBUG=files ");
    ASSERT_EQ(shot.status, 0) << shot.output;
    EXPECT_NE(shot.output.find("libSDL2_image"), std::string::npos);
    EXPECT_NE(shot.output.find("libSDL2_ttf"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "shots" / "start.png"));
}

TEST_F(HeadlessSessionTest, BackButtonShowsTheHallAndPlayGoesOn) {
    SetLevel(2);
    // The hall is dumped straight after the tap with no wait between, so the state, the hidden
    // board and the list must all have changed by then.
    RunResult run = RunScript(
        "wait 1s\ntap @/Canvas/GameScreen/BtnBack\ndump hall.json\n"
        "tap @/Canvas/MainScreen/BtnPlay\nwait 2\ndump play.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json hall = Dump("hall.json");
    EXPECT_EQ(hall["game"]["state"], "Hall");
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen")["active"], true);
    EXPECT_EQ(ObjectAt(hall, "/Canvas/GameAr0")["active"], false) << "no touch reaches a hidden board";
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen/BtnPlay/Label")["text"], "PLAY LEVEL 2");
    // With level 2 stored as the one to play, the list shows all three looks: level 1 is unlocked,
    // level 2 is new and level 3 is locked.
    const std::string list = "/Canvas/MainScreen/LevelList/Content/";
    EXPECT_EQ(ObjectAt(hall, list + "Level1/UnlockStatus")["active"], true);
    EXPECT_EQ(ObjectAt(hall, list + "Level2/NewStatus")["active"], true);
    EXPECT_EQ(ObjectAt(hall, list + "Level3/LockStatus")["active"], true);

    const json play = Dump("play.json");
    EXPECT_EQ(play["game"]["state"], "Gaming");
    EXPECT_EQ(play["game"]["level"], 2);
    EXPECT_EQ(ObjectAt(play, "/Canvas/MainScreen")["active"], false);
    EXPECT_EQ(ObjectAt(play, "/Canvas/GameAr0")["active"], true);
}

TEST_F(HeadlessSessionTest, TheBannerAreaIsAsTallAsTheSettingsAssetSays) {
    ASSERT_EQ(RunScript("wait 1s\ndump tree.json\n").status, 0);
    // The expected height is worked out from the asset, as the banner's height plus its top and
    // bottom margins, so a change to the settings needs no change here.
    const json asset = json::parse(ReadFile(SourceDir() / "assets" / "settings" / "ThirdPartAsset.json"));
    const float height = asset["BannerHeight"].get<float>() + asset["BannerTopMargin"].get<float>() +
                         asset["BannerBottomMargin"].get<float>();
    const json area = ObjectAt(Dump("tree.json"), "/BannerCanvas/Banner");
    ASSERT_FALSE(area.is_null());
    EXPECT_FLOAT_EQ(area["rect"]["h"].get<float>(), height);
    EXPECT_FLOAT_EQ(area["rect"]["y"].get<float>(), 0.f);
}

TEST_F(HeadlessSessionTest, BadScriptLineExits2NamingTheLineBeforeAnyFrame) {
    // The third line lacks its Y. The screenshot on the line before it must not appear, which
    // shows that the whole script is read before any of it is played.
    RunResult run = RunScript("wait 1\nshot early.png\ntap 10\nquit\n");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("script session.script:3: tap: a point needs both X and Y"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir / "shots" / "early.png")) << "nothing runs when a line is bad";
}

TEST_F(HeadlessSessionTest, MissingObjectExits2NamingTheLine) {
    // This line is well formed, so only looking for the object can show the fault. It ends with
    // the same status and the same file:line form as a line that cannot be read.
    RunResult run = RunScript("wait 1\ntap @/Canvas/NoSuchButton\n");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("script session.script:2: no object at @/Canvas/NoSuchButton"),
              std::string::npos)
        << run.output;
}

TEST_F(HeadlessSessionTest, BadFlagsExit2NamingTheFlag) {
    // Three kinds of fault share status 2: an unknown flag, a value that is not a number, and a
    // script that does not exist. Each message must repeat the part the user has to correct.
    RunResult run = Run({"--no-such-flag"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--no-such-flag"), std::string::npos) << run.output;
    run = Run({"--seed", "many"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--seed"), std::string::npos) << run.output;
    run = Run({"--headless", "--script", "missing.script"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("missing.script"), std::string::npos) << run.output;
}

TEST_F(HeadlessSessionTest, TheTerminalShowsFaultsAndShotsTheLogFileEverythingButDebugLinesWithItsTime) {
    std::ofstream(dir / "session.script") << "wait 1s\nshot start.png\n";
    std::ofstream(dir / "bad-network.json") << "[]";  // an error line: the network's defaults apply
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        // Both rounds log to the same path, so the file is removed first; otherwise lines of the
        // quiet round could be judged as lines of the verbose one.
        fs::remove(dir / "log.txt");
        // The relative names resolve in the test's directory, where the program runs, so the log
        // is read back from there.
        std::vector<std::string> args = {"--script", "session.script", "--prefs",      PrefsPath(),
                                         "--events", EventsPath(),     "--seed",       "3",
                                         "--log",    "log.txt",        "--ad-network", "bad-network.json"};
        if (verbose) args.push_back("--verbose");
        const RunResult run = Run(args);
        ASSERT_EQ(run.status, 0) << run.output;
        // Information lines reach the terminal only with --verbose, while the error and the place
        // of the screenshot are shown in both rounds.
        EXPECT_EQ(run.output.find("[info]") != std::string::npos, verbose) << run.output;
        EXPECT_NE(run.output.find("[error] admediation: bad-network.json"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("start.png"), std::string::npos) << "where the screenshot went";

        const std::string log = ReadFile(dir / "log.txt");
        std::istringstream lines(log);
        std::string header;
        std::getline(lines, header);
        // Stamped must stay first in this condition: substr throws when the header is shorter than
        // the stamp, and a false result from Stamped stops the evaluation before it.
        EXPECT_TRUE(Stamped(header) && header.substr(kStamp.size()).starts_with("=== pairlink ") &&
                    header.find(", seed 3, flags: --script session.script --prefs ") != std::string::npos &&
                    header.ends_with(" ==="))
            << header;
        // Starts at 1 for the header already read, so a count above 10 means at least ten lines
        // follow it.
        int count = 1;
        for (std::string line; std::getline(lines, line); ++count) {
            // The start is capped at the line's length because substr throws beyond it, and this
            // runs before Stamped has judged the line. A short line then gives an empty rest and
            // fails the check below with its text shown.
            const std::string_view rest = std::string_view(line).substr(std::min(line.size(), kStamp.size()));
            EXPECT_TRUE(Stamped(line) &&
                        (rest.starts_with("[info] ") || rest.starts_with("[warning] ") ||
                         rest.starts_with("[error] ") || (verbose && rest.starts_with("[debug] "))))
                << line;
        }
        EXPECT_GT(count, 10);
        EXPECT_NE(log.find("[info] random seed 3"), std::string::npos);
        EXPECT_NE(log.find("[error] admediation: bad-network.json"), std::string::npos);
        // What the ad network does is an information line each; the ad units' echoes are debug lines.
        EXPECT_NE(log.find("[info] admediation: started"), std::string::npos) << log;
        // The log file, unlike the terminal, holds information lines in both rounds; debug lines
        // are what --verbose adds to it.
        EXPECT_EQ(log.find("[debug] Developer startLoadingADSource------") != std::string::npos, verbose)
            << log;
    }
}

TEST_F(HeadlessSessionTest, WithoutADisplayTheDemoPlaysOnAFreshProfile) {
    // No --headless: the window cannot open without a display, so the demo script runs instead, in memory.
    RunResult run = Run({"--shots", "demo", "--verbose"},
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME=" + Quote(dir.string()) +
                            " XDG_DATA_HOME=" + Quote(dir.string()) + " ");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    // Each screenshot must both exist and be named in the output, so the user can find what the
    // demo made.
    for (const char* shot : {"demo-01-level1.png", "demo-03-success.png", "demo-05-level2-wrong.png",
                             "demo-06-fail.png", "demo-08-level3-half.png", "demo-09-hall.png"}) {
        EXPECT_TRUE(fs::exists(dir / "demo" / shot)) << shot;
        EXPECT_NE(run.output.find(shot), std::string::npos) << run.output;
    }
    EXPECT_NE(run.output.find("Pass Level :2"), std::string::npos) << "the demo solves level 2 on its retry";
    // HOME and XDG_DATA_HOME point into the test's directory for this run, so this is where a
    // stored profile is looked for.
    EXPECT_FALSE(fs::exists(dir / "pairlink")) << "the demo leaves no preferences or events behind";
}

// The three outcomes have a status each: 0 when there are no faults, 1 when the check finds some,
// and 2 when the table cannot be read.
TEST_F(HeadlessSessionTest, CheckLevelsReportsEveryFaultAndExitsByOutcome) {
    RunResult run = Run({"--check-levels"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no faults"), std::string::npos) << run.output;

    // The first entry names a picture that does not exist and the second has an unknown kind. Both
    // must be named in one run, so the check has to go on past the first fault.
    std::ofstream(dir / "bad.json")
        << R"({"levels": [{"kind": "Line", "left": ["dog"], "right": ["no_such_picture"]},
        {"kind": "Sideways"}, {}]})";
    run = Run({"--check-levels", "bad.json"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("levels[0]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no_such_picture"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("levels[1]"), std::string::npos) << run.output;

    // The path is joined with an equals sign here and given as a separate argument above; both
    // forms must work.
    run = Run({"--check-levels=missing.json"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("missing.json"), std::string::npos) << run.output;

    // The catalogues beside the table are checked too: a picture name missing in one language is named.
    fs::copy(SourceDir() / "assets", dir / "assets", fs::copy_options::recursive);
    {
        // Only the copy is edited, so the source assets stay whole for other tests.
        std::string text = ReadFile(dir / "assets/text/it.json");
        const std::string bone = "\"picture.bone\": \"osso\",";
        // Erasing with a position of npos would throw, so the test stops here if the entry is not
        // written exactly this way.
        ASSERT_NE(text.find(bone), std::string::npos);
        // The comma goes with the entry, which leaves the file valid JSON with the missing
        // translation as its one new fault.
        text.erase(text.find(bone), bone.size());
        std::ofstream(dir / "assets/text/it.json") << text;
    }
    // With no path given, the table and its catalogues are taken from the directory named by
    // --assets.
    run = Run({"--assets", (dir / "assets").string(), "--check-levels"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(
        run.output.find((dir / "assets/text/it.json").string() + ": it: no translation of \"picture.bone\""),
        std::string::npos)
        << run.output;
}

TEST_F(HeadlessSessionTest, HelpVersionAndFrames) {
    RunResult run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* flag :
         {"--script FILE", "--events PATH", "--analytics-settings PATH", "--check-levels [PATH]"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag << "\n" << run.output;
    run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match only at the start, so this asks that the
    // output begins with the program's name.
    EXPECT_EQ(run.output.rfind("pairlink ", 0), 0u) << run.output;
    // No script and no quit here: the program has to end by itself once the 30 frames have run.
    run = Run({"--frames", "30", "--prefs", PrefsPath(), "--seed", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
}  // namespace acceptance
