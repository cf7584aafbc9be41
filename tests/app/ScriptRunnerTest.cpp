#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace app {
namespace {

// In a press frame down and held are both set; in a release frame only up is, since held has
// already dropped.
struct PointerSample {
    bool down, held, up;
    engine::Vec2 position;
    bool operator==(const PointerSample&) const = default;
};

// Records what the pointer looked like in every frame.
class PointerLog : public engine::Component {
public:
    std::vector<PointerSample> samples;

protected:
    // Adds a sample even when the pointer is idle, which is what lets the tests count frames by
    // samples.
    void Update() override {
        const engine::PointerFrame& p = engine::Runtime::Current().Input().Pointer();
        samples.push_back({p.down, p.held, p.up, p.position});
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("runner-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto& root = engine::SceneObject::Create("Canvas");
        // Pivot at the bottom-left corner: the root covers the screen as a canvas would.
        root.Transform().Place({0.5f, 0.5f}, {0, 0}, {720, 1280}, {0, 0});
        auto& button = engine::SceneObject::Create("Button", &root);
        // The centre lands at (360 + 100, 640 - 200) = (460, 440), so the 200 by 100 rectangle has
        // its lower left corner at (360, 390). Later tests rely on these numbers.
        button.Transform().Place({0.5f, 0.5f}, {100, -200}, {200, 100});
        // The log sits on the root rather than the button, so a test can switch the button off
        // without losing samples.
        log = &root.AddComponent<PointerLog>();
        rt.Frame(1.f / 60);  // starts the log
        // Drops the sample of the starting frame, so that each test counts from zero.
        log->samples.clear();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A second call in one test adds to the same samples; clear them in between when the count
    // matters.
    RunOutcome Run(std::string_view text) {
        Script script;
        std::string error;
        EXPECT_TRUE(ParseScript(text, "t.script", script, error)) << error;
        RunnerSettings settings;
        settings.shotsDir = (dir / "shots").string();
        settings.outputDir = dir.string();
        // Writes a small file in place of a picture. An ofstream creates no folders, so the runner
        // has to have made them before it calls this.
        ScriptRunner runner(rt, settings, [this](engine::Runtime&, const std::string& path) {
            shotPaths.push_back(path);
            std::ofstream(path) << "png";
            return true;
        });
        return runner.Run(script);
    }

    engine::Runtime rt;
    // Belongs to the root object in the scene, not to the fixture.
    PointerLog* log = nullptr;
    std::filesystem::path dir;
    std::vector<std::string> shotPaths;
};

TEST_F(ScriptRunnerTest, PointerCommandsFeedOneFrameEach) {
    RunOutcome out = Run("down 10 20\nmove 30 40\nwait 2\nup 50 60\ntap 1 2\n");
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // Seven frames: one each for down, move and up, two for the wait, which keeps the pointer held
    // at (30, 40), and two for the tap, which presses and releases.
    const std::vector<PointerSample> expected = {
        {true, true, false, {10, 20}},  {false, true, false, {30, 40}}, {false, true, false, {30, 40}},
        {false, true, false, {30, 40}}, {false, false, true, {50, 60}}, {true, true, false, {1, 2}},
        {false, false, true, {1, 2}},
    };
    EXPECT_EQ(log->samples, expected);
}

// Four moves split the way into quarters, so x goes 25, 50, 75, 100. With the press and the
// release that makes six frames, and the release repeats the last position.
TEST_F(ScriptRunnerTest, DragPressesMovesNTimesAndReleasesAtTheEnd) {
    ASSERT_EQ(Run("drag 0 0 100 200 4\n").exitCode, 0);
    const std::vector<PointerSample> expected = {
        {true, true, false, {0, 0}},     {false, true, false, {25, 50}},   {false, true, false, {50, 100}},
        {false, true, false, {75, 150}}, {false, true, false, {100, 200}}, {false, false, true, {100, 200}},
    };
    EXPECT_EQ(log->samples, expected);
    log->samples.clear();
    ASSERT_EQ(Run("drag 0 0 1 1\n").exitCode, 0);
    EXPECT_EQ(log->samples.size(), static_cast<size_t>(kDefaultDragMoves + 2));
}

TEST_F(ScriptRunnerTest, ObjectPathsResolveToTheCentreOfTheWorldRect) {
    ASSERT_EQ(Run("tap @/Canvas/Button\ndrag @/Canvas @/Canvas/Button 1\n").exitCode, 0);
    // The tap takes samples 0 and 1; the drag with one move takes 2 to 4, from press to release.
    ASSERT_EQ(log->samples.size(), 5u);
    EXPECT_EQ(log->samples[0].position, (engine::Vec2{460, 440}));
    // The root's pivot is its corner at (0, 0), so (360, 640) shows that the centre of the
    // rectangle is used and not the object's position.
    EXPECT_EQ(log->samples[2].position, (engine::Vec2{360, 640}));
    EXPECT_EQ(log->samples[4].position, (engine::Vec2{460, 440}));
}

TEST_F(ScriptRunnerTest, MissingObjectStopsWithExit2NamingTheLine) {
    RunOutcome out = Run("wait 1\ntap @/Canvas/Nope\nwait 5\n");
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_EQ(out.error, "script t.script:2: no object at @/Canvas/Nope");
    EXPECT_EQ(log->samples.size(), 1u) << "nothing after the failing line runs";
}

// Half a second takes 30 frames at 1/60 s each. At half time scale a frame advances game time by
// only 1/120 s, so the same wait takes 60, and "wait 0s" adds none.
TEST_F(ScriptRunnerTest, WaitInSecondsFollowsGameTime) {
    ASSERT_EQ(Run("wait 0.5s\n").exitCode, 0);
    EXPECT_EQ(log->samples.size(), 30u);
    log->samples.clear();
    rt.TimeData().timeScale = 0.5f;
    ASSERT_EQ(Run("wait 0.5s\nwait 0s\n").exitCode, 0);
    EXPECT_EQ(log->samples.size(), 60u);
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
    RunOutcome out = Run("wait 1\nquit\nwait 10\n");
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.quit);
    EXPECT_EQ(log->samples.size(), 1u);
}

// Asks the runtime to end the run when the back key comes, as the hall's quit question does.
class QuitOnBack : public engine::Component {
public:
    // Stays at 1 if the key counts as newly pressed in a single frame, and if F1 is not taken for
    // Back.
    int backFrames = 0;

protected:
    void Update() override {
        if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
        ++backFrames;
        engine::Runtime::Current().RequestQuit();
    }
};

// Four frames run: one for F1, two for the wait and one for Escape. The quit asked for in that
// last frame stops the script before its next wait.
TEST_F(ScriptRunnerTest, KeyPressesForOneFrameAndTheGameMayEndTheRun) {
    auto& quitter = engine::SceneObject::Create("Quitter").AddComponent<QuitOnBack>();
    RunOutcome out = Run("key F1\nwait 2\nkey Escape\nwait 10\ntap 1 1\n");
    EXPECT_EQ(out.exitCode, 0) << out.error;
    EXPECT_TRUE(out.quit);
    EXPECT_TRUE(out.quitByGame);
    EXPECT_EQ(quitter.backFrames, 1);
    EXPECT_EQ(log->samples.size(), 4u) << "nothing runs after the frame that ended the run";
}

TEST_F(ScriptRunnerTest, ShotsGoUnderTheShotsFolderUnlessAbsolute) {
    const std::string absolute = (dir / "abs.png").string();
    RunOutcome out = Run("shot a.png\nshot sub/b.png\nshot " + absolute + "\n");
    ASSERT_EQ(out.exitCode, 0) << out.error;
    const std::vector<std::string> expected = {(dir / "shots" / "a.png").string(),
                                               (dir / "shots" / "sub" / "b.png").string(), absolute};
    EXPECT_EQ(out.shots, expected);
    EXPECT_EQ(shotPaths, expected);
    // The stub could only create this file if the runner had made "sub" first.
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "sub" / "b.png"));
    EXPECT_TRUE(log->samples.empty()) << "a screenshot takes no frame";
}

TEST_F(ScriptRunnerTest, FailedScreenshotExits1) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("shot x.png\n", "t.script", script, error));
    // Built by hand because the stub in Run always reports success.
    ScriptRunner runner(rt, RunnerSettings{dir.string(), dir.string()},
                        [](engine::Runtime&, const std::string&) { return false; });
    RunOutcome out = runner.Run(script);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.error, "script t.script:1: cannot write screenshot " + (dir / "x.png").string());
}

// Parsing throws on a missing or malformed file, which fails the calling test.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST_F(ScriptRunnerTest, DumpListsObjectsWithPathsAndRects) {
    engine::SceneObject* button = rt.Scenes().FindObject("/Canvas/Button");
    button->SetTag("Player");
    // An inactive object must still be listed, with its state.
    button->SetActive(false);
    ASSERT_EQ(Run("dump out/tree.json\n").exitCode, 0);
    nlohmann::json tree = ReadJson(dir / "out" / "tree.json");
    ASSERT_EQ(tree["objects"].size(), 2u);
    const auto& entry = tree["objects"][1];
    EXPECT_EQ(entry["path"], "/Canvas/Button");
    EXPECT_EQ(entry["name"], "Button");
    EXPECT_EQ(entry["tag"], "Player");
    EXPECT_EQ(entry["active"], false);
    // x and y are the lower left corner: 460 - 100 = 360 and 440 - 50 = 390.
    EXPECT_EQ(entry["rect"], (nlohmann::json{{"x", 360}, {"y", 390}, {"w", 200}, {"h", 100}}));
    EXPECT_FALSE(entry.contains("text"));
}

TEST_F(ScriptRunnerTest, PrefsDumpTypesEveryEntry) {
    rt.Prefs().SetInt("Coins", 250);
    rt.Prefs().SetFloat("Volume", 0.5f);
    rt.Prefs().SetString("Name", "a \"quoted\" name");
    ASSERT_EQ(Run("prefs p.json\n").exitCode, 0);
    // Entries are expected in key order, so Name comes before Volume although it was set later.
    // The 0.5 is exact in binary, so it compares equal after passing through a float.
    nlohmann::json expected = {{"entries",
                                {{{"key", "Coins"}, {"type", "int"}, {"value", 250}},
                                 {{"key", "Name"}, {"type", "string"}, {"value", "a \"quoted\" name"}},
                                 {{"key", "Volume"}, {"type", "float"}, {"value", 0.5}}}}};
    EXPECT_EQ(ReadJson(dir / "p.json"), expected);
}

// Renaming a finished temporary over a device would leave an ordinary file in its place, so the
// checks look for both a regular file at the path and a leftover ".tmp".
TEST_F(ScriptRunnerTest, DevicesAreWrittenInPlaceAndNeverReplaced) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string line;
        int exitCode;
        std::string path;
    } cases[] = {
        {"prefs /dev/null", 0, "/dev/null"},
        {"dump /dev/full", 1, "/dev/full"},  // the full disk is reported, the device stays
        {"prefs " + fifo, 1, fifo},          // nobody reads: fails at once instead of waiting
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line + "\n").exitCode, c.exitCode) << c.line;
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::is_regular_file(c.path, ec)) << c.path;
        EXPECT_FALSE(std::filesystem::exists(c.path + ".tmp", ec)) << c.path;
    }
}

TEST_F(ScriptRunnerTest, AFolderAsAnOutputIsRefusedWithExit2BeforeAnyFrame) {
    std::filesystem::create_directories(dir / "taken");
    // SetUp has already run a frame, so the count is compared with this value rather than with
    // zero.
    const uint64_t frameBefore = rt.TimeData().frameCount;
    RunOutcome out = Run("wait 5\ndump taken\n");
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_NE(
        out.error.find("script t.script:2: cannot write to " + (dir / "taken").string() + ": it is a folder"),
        std::string::npos)
        << out.error;
    EXPECT_EQ(rt.TimeData().frameCount, frameBefore);
}

// The output has to take the place of a link at its name, and the file the link points to must
// keep its content.
TEST_F(ScriptRunnerTest, NoOutputIsWrittenThroughAPlantedLink) {
    const auto victim = dir / "victim.txt";
    for (const std::string command : {"dump", "prefs", "monkey 1 1"}) {
        std::ofstream(victim) << "precious";
        // One link at the output's name, one where its temporary would go.
        std::filesystem::remove(dir / "out.json");
        // remove deletes a link itself and not its target, and does nothing if the name is free.
        // Without it create_symlink would throw in the second round, where the first has left its
        // output.
        std::filesystem::remove(dir / "out.json.tmp");
        std::filesystem::create_symlink(victim, dir / "out.json");
        std::filesystem::create_symlink(victim, dir / "out.json.tmp");
        const RunOutcome out = Run(command + " out.json\n");
        EXPECT_EQ(out.exitCode, 0) << command << ": " << out.error;
        EXPECT_FALSE(std::filesystem::is_symlink(dir / "out.json")) << command;
        EXPECT_GT(std::filesystem::file_size(dir / "out.json"), 0u) << command;
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious") << command;
    }
}

// 0xff never occurs in UTF-8, and 0xc3 opens a two-byte character that is cut short here. Each
// becomes U+FFFD, the bytes ef bf bd, so the file stays valid JSON.
TEST_F(ScriptRunnerTest, TextThatIsNotUtf8IsDumpedWithReplacementCharacters) {
    rt.Prefs().SetString("Name\xff", std::string("caf\xc3"));
    ASSERT_EQ(Run("prefs p.json\n").exitCode, 0);
    const nlohmann::json entry = ReadJson(dir / "p.json")["entries"][0];
    EXPECT_EQ(entry["key"], "Name\xef\xbf\xbd");
    EXPECT_EQ(entry["value"], "caf\xef\xbf\xbd");
}

TEST_F(ScriptRunnerTest, UnwritableDumpExits1) {
    // Nothing can be created under /proc, not even by root, so the write fails whoever runs the
    // test.
    RunOutcome out = Run("dump /proc/nope/tree.json\n");
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.error.find("script t.script:1: "), std::string::npos);
}

}  // namespace
}  // namespace app
