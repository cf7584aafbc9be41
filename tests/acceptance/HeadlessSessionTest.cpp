#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/SandboxScene.h"
#include "backends/sdl/OffscreenCanvas.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// PAIRLINK_BINARY_DIR when set; else the build folder this test program sits in (<build>/tests/).
fs::path BinaryDir() {
    if (const char* dir = std::getenv("PAIRLINK_BINARY_DIR"); dir != nullptr && *dir != '\0') return dir;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// Runs the built pairlink in its own temp folder, with its own preferences file.
class HeadlessSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        binary = BinaryDir() / "app" / "pairlink";
        ASSERT_TRUE(fs::exists(binary)) << binary;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("pairlink-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    RunResult Run(const std::vector<std::string>& args, const std::string& prefix = {}) {
        std::string command = "cd " + Quote(dir.string()) + " && " + prefix + Quote(binary.string());
        for (const std::string& a : args) command += " " + Quote(a);
        const fs::path log = dir / "output.txt";
        command += " > " + Quote(log.string()) + " 2>&1";
        const int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.output = ReadFile(log);
        return result;
    }

    RunResult RunScript(const std::string& text, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "session.script") << text;
        std::vector<std::string> args = {
            "--headless", "--script", "session.script", "--prefs", (dir / "prefs.sqlite").string(),
            "--shots",    "shots",    "--seed",         "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }

    static nlohmann::json ObjectAt(const nlohmann::json& tree, const std::string& path) {
        for (const auto& o : tree["objects"])
            if (o["path"] == path) return o;
        return nullptr;
    }

    fs::path binary;
    fs::path dir;
};

bool Near(engine::sdl::RgbaPixel p, engine::Color c) {
    auto close = [](uint8_t v, float f) {
        return std::abs(static_cast<int>(v) - static_cast<int>(f * 255.f + 0.5f)) <= 2;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

TEST_F(HeadlessSessionTest, ScriptWritesScreenshotAndDumps) {
    RunResult run = RunScript(
        "wait 0.25s\n"
        "shot start.png\n"
        "dump tree.json\n"
        "prefs prefs.json\n"
        "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path shot = dir / "shots" / "start.png";
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    EXPECT_NE(run.output.find(fs::weakly_canonical(shot).string()), std::string::npos)
        << "pairlink says where the screenshot is:\n"
        << run.output;
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));

    const nlohmann::json tree = nlohmann::json::parse(ReadFile(dir / "tree.json"));
    const nlohmann::json button = ObjectAt(tree, "/Canvas/PlayButton");
    ASSERT_FALSE(button.is_null()) << tree.dump(1);
    EXPECT_EQ(button["active"], true);
    EXPECT_GE(button["rect"]["h"].get<float>(), 96.f);
    EXPECT_EQ(ObjectAt(tree, "/Canvas/PlayButton/Label")["text"], "Play sound");
    EXPECT_EQ(ObjectAt(tree, "/Canvas/Pictures/Cell1/Picture")["picture"], "dog");
    const nlohmann::json title = ObjectAt(tree, "/Canvas/Title");
    ASSERT_EQ(title["text"], "Pairlink");

    engine::sdl::RgbaImage image;
    ASSERT_TRUE(engine::sdl::ReadImage(shot.string(), image));
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    EXPECT_TRUE(Near(image.At(20, 20), app::kSandboxBackground)) << "top-left corner shows the background";
    // Somewhere inside the title's rect (canvas y up, image rows down) the letters differ from it.
    const auto& r = title["rect"];
    const int left = r["x"].get<int>(), right = left + r["w"].get<int>();
    const int top = 1280 - (r["y"].get<int>() + r["h"].get<int>()), bottom = 1280 - r["y"].get<int>();
    int inked = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (!Near(image.At(x, y), app::kSandboxBackground)) ++inked;
    EXPECT_GT(inked, 500) << "the title is drawn";

    const nlohmann::json prefs = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
    EXPECT_TRUE(prefs["entries"].is_array());
}

TEST_F(HeadlessSessionTest, TappingTheButtonReachesItsHandler) {
    RunResult run = RunScript(
        "wait 2\n"
        "dump before.json\n"
        "tap @/Canvas/PlayButton\n"
        "dump after.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto before = ObjectAt(nlohmann::json::parse(ReadFile(dir / "before.json")), "/Canvas/Caption");
    const auto after = ObjectAt(nlohmann::json::parse(ReadFile(dir / "after.json")), "/Canvas/Caption");
    EXPECT_NE(before["text"], after["text"]);
    EXPECT_NE(after["text"].get<std::string>().find(app::kSandboxSound), std::string::npos) << after.dump();
    if (fs::exists(BinaryDir() / "generated" / "sounds" / (std::string(app::kSandboxSound) + ".wav"))) {
        EXPECT_EQ(after["text"], std::string("Played ") + app::kSandboxSound);
    }
}

TEST_F(HeadlessSessionTest, HeldPointerShowsTheLine) {
    RunResult run = RunScript(
        "wait 1\ndown @/Canvas/Pictures/Cell1\nmove 600 300\ndump held.json\nup 600 300\n"
        "dump released.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ObjectAt(nlohmann::json::parse(ReadFile(dir / "held.json")), "/Canvas/Line")["active"], true);
    EXPECT_EQ(ObjectAt(nlohmann::json::parse(ReadFile(dir / "released.json")), "/Canvas/Line")["active"],
              false);
}

TEST_F(HeadlessSessionTest, SameScriptAndSeedGiveTheSameScreenshot) {
    const std::string script = "drag 100 700 600 300 5\ndown 100 700\nmove 500 200\nshot a.png\n";
    ASSERT_EQ(RunScript(script).status, 0);
    const std::string first = ReadFile(dir / "shots" / "a.png");
    ASSERT_EQ(RunScript(script).status, 0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadFile(dir / "shots" / "a.png"));
}

TEST_F(HeadlessSessionTest, BadScriptLineExits2NamingTheLineBeforeAnyFrame) {
    RunResult run = RunScript("wait 1\nshot early.png\ntap 10\nquit\n");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("script session.script:3: tap: a point needs both X and Y"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir / "shots" / "early.png")) << "nothing runs when a line is bad";
}

TEST_F(HeadlessSessionTest, MissingObjectExits2NamingTheLine) {
    RunResult run = RunScript("wait 1\ntap @/Canvas/NoSuchButton\n");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("script session.script:2: no object at @/Canvas/NoSuchButton"),
              std::string::npos)
        << run.output;
}

TEST_F(HeadlessSessionTest, BadFlagsExit2NamingTheFlag) {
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

TEST_F(HeadlessSessionTest, WithoutADisplayTheDemoPlaysHeadless) {
    // No --headless: the window cannot open without a display, so the demo script runs instead.
    RunResult run = Run({"--prefs", (dir / "p.sqlite").string(), "--shots", "demo", "--seed", "2"},
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    for (const char* shot : {"demo-01-start.png", "demo-02-line.png", "demo-03-button.png"}) {
        EXPECT_TRUE(fs::exists(dir / "demo" / shot)) << shot;
        EXPECT_NE(run.output.find(shot), std::string::npos) << run.output;
    }
}

TEST_F(HeadlessSessionTest, HelpVersionAndFrames) {
    RunResult run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--script FILE"), std::string::npos) << run.output;
    run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("pairlink ", 0), 0u) << run.output;
    run = Run({"--frames", "30", "--prefs", (dir / "p.sqlite").string(), "--seed", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
