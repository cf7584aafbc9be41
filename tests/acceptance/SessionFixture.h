#pragma once
// Runs the built pairlink as a separate process in a temp folder of its own (fresh preferences and events
// files), with a script, and reads back what it wrote: scene dumps, the preferences dump, the events file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/SqlitePrefs.h"
#include "support/TestDirs.h"

namespace acceptance {

namespace fs = std::filesystem;
using nlohmann::json;

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using pairlink::testing::BinaryDir;
using pairlink::testing::SourceDir;

// The pictures of the level table's entries, by side: levels[i]["left"] / ["right"].
inline json LevelTable() {
    return json::parse(ReadFile(SourceDir() / "assets" / "levels.json"))["levels"];
}

class SessionTest : public ::testing::Test {
public:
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
        for (const std::string& a : args) command.append(" ").append(Quote(a));
        const fs::path log = dir / "output.txt";
        command += " > " + Quote(log.string()) + " 2>&1";
        const int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.output = ReadFile(log);
        return result;
    }

    // Plays a script on the test's own preferences and events files.
    RunResult RunScript(const std::string& text, int seed = 1) {
        std::ofstream(dir / "session.script") << text;
        std::vector<std::string> args = {"--headless", "--script", "session.script",    "--prefs",
                                         PrefsPath(),  "--events", EventsPath(),        "--shots",
                                         "shots",      "--seed",   std::to_string(seed)};
        if (!adNetwork.empty()) args.insert(args.end(), {"--ad-network", adNetwork});
        // Pinned, so that a machine set to another language plays the sessions as written.
        if (!language.empty()) args.insert(args.end(), {"--language", language});
        return Run(args);
    }

    // From here on the ad network stand-in never fills an advert.
    void NoAdverts() {
        adNetwork = (dir / "no-adverts.json").string();
        std::ofstream(adNetwork) << R"({"banner": {"fillRate": 0}, "interstitial": {"fillRate": 0},
                                        "rewardedVideo": {"fillRate": 0}})";
    }

    // The language RunScript plays in; empty leaves it to the profile and the environment.
    std::string language = "en";

    std::string PrefsPath() const { return (dir / "prefs.sqlite").string(); }
    std::string EventsPath() const { return (dir / "events.jsonl").string(); }

    // Starts the profile at a level, as a player who got there would.
    void SetLevel(int level) {
        auto prefs = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("LevelNum", level);
    }

    json Dump(const std::string& name) const { return json::parse(ReadFile(dir / name)); }

    static json ObjectAt(const json& tree, const std::string& path) {
        for (const auto& o : tree["objects"])
            if (o["path"] == path) return o;
        return nullptr;
    }
    static bool Has(const json& tree, const std::string& path) { return !ObjectAt(tree, path).is_null(); }

    static std::string Cell(int board, bool left, int row) {
        return "/Canvas/GameAr" + std::to_string(board) + "/" + (left ? "Left" : "Right") +
               std::to_string(row) + "/Cell";
    }
    // The pictures shown on one side of a board, from the top.
    static std::vector<std::string> Pictures(const json& tree, int board, bool left, int pairs) {
        std::vector<std::string> names;
        for (int row = 0; row < pairs; ++row) {
            const json picture = ObjectAt(tree, Cell(board, left, row) + "/Picture");
            names.push_back(picture.is_null() || !picture.contains("picture")
                                ? ""
                                : picture["picture"].get<std::string>());
        }
        return names;
    }
    static std::string Drag(int board, int leftRow, int rightRow) {
        return "drag @" + Cell(board, true, leftRow) + " @" + Cell(board, false, rightRow) + "\n";
    }
    // The drags that join each left picture of the board in play to the right one `shift` pairs on
    // (0 solves the level, 1 makes every line wrong).
    static std::string Lines(const json& tree, int shift = 0) {
        const json entry = LevelTable()[tree["game"]["entry"].get<size_t>()];
        const int board = tree["game"]["board"];
        const int pairs = static_cast<int>(entry["left"].size());
        auto pairsOf = [&](bool left) {
            std::vector<int> out;
            const json& names = entry[left ? "left" : "right"];
            for (const std::string& shown : Pictures(tree, board, left, pairs)) {
                const auto at = std::find(names.begin(), names.end(), shown);
                out.push_back(static_cast<int>(at - names.begin()));
            }
            return out;
        };
        const std::vector<int> left = pairsOf(true), right = pairsOf(false);
        std::string script;
        for (int row = 0; row < pairs; ++row) {
            const int wanted = (left[static_cast<size_t>(row)] + shift) % pairs;
            const int to = static_cast<int>(std::find(right.begin(), right.end(), wanted) - right.begin());
            script += Drag(board, row, to);
        }
        return script;
    }

    // "start game:level:1" for progressions, "design homepage:enter" for design events, in file order.
    std::vector<std::string> GameEvents() const {
        std::vector<std::string> events;
        std::istringstream lines(ReadFile(EventsPath()));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            const json e = json::parse(line);
            if (e["kind"] == "design") events.push_back("design " + e["event"].get<std::string>());
            if (e["kind"] != "progression") continue;
            std::string names;
            for (const auto& n : e["names"])
                names.append(names.empty() ? "" : ":").append(n.get<std::string>());
            events.push_back(e["status"].get<std::string>() + " " + names);
        }
        return events;
    }

    fs::path binary;
    fs::path dir;
    std::string adNetwork;  // --ad-network file, when set
};

}  // namespace acceptance
