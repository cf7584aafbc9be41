// The measurement services' start-up as a player's installs see it: the attribution connections in the
// events file over two starts, a social SDK that fails to start, and events sent through the script.
#include <fstream>
#include <string>
#include <vector>

#include "SessionFixture.h"

namespace acceptance {
namespace {

// Checks what the game leaves in its events file and log while its measurement and social services
// start up. Each test writes its script and any settings into the test's directory, runs the game,
// then reads back the events, the log or a scene dump. Runs within one test share the same
// preferences and events paths, so a later start sees what an earlier one stored unless the test
// removes it first.
class AnalyticsStartupSessionTest : public SessionTest {
protected:
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> found;
        for (const std::string& e : GameEvents())
            if (e.starts_with("design attribution:")) found.push_back(e);
        return found;
    }
    RunResult RunWithLog(const std::string& script, std::vector<std::string> extra = {}) {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before the run begins.
        std::ofstream(dir / "session.script") << script;
        std::vector<std::string> args = {"--headless", "--script",   "session.script", "--prefs", PrefsPath(),
                                         "--events",   EventsPath(), "--log",          LogPath(), "--seed",
                                         "1"};
        // Extra arguments go after the fixed ones, which leaves each option paired with its value.
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
    std::string LogPath() const { return (dir / "session.log").string(); }
};

TEST_F(AnalyticsStartupSessionTest, AnInstallConnectsOldOnceAndEveryStartConnects) {
    ASSERT_EQ(RunWithLog("wait 2s\n").status, 0);
    EXPECT_EQ(AttributionEvents(),
              (std::vector<std::string>{"design attribution:connect_old", "design attribution:connect"}));
    // Only the events go, while the preferences stay. The second start is therefore a returning
    // player's, and the list compared below holds that start's events alone.
    std::filesystem::remove(EventsPath());
    ASSERT_EQ(RunWithLog("wait 2s\n").status, 0);
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"design attribution:connect"}))
        << "no main-page visit at the first frame either";
    const std::string log = ReadFile(LogPath());
    EXPECT_NE(log.find("attribution sdk: SetAppStoreType GooglePlay"), std::string::npos);
    EXPECT_EQ(
        log.find(json::parse(ReadFile(SourceDir() / "assets/settings/Services.json"))["attributionApiKey"]
                     .get<std::string>()),
        std::string::npos)
        << "the API key is never logged";
}

TEST_F(AnalyticsStartupSessionTest, ASocialSdkThatFailsToStartIsLoggedAndPlayGoesOn) {
    // The failure comes after 0.1 s, well inside the script's 2 s wait, so the dump shows the game
    // after it.
    std::ofstream(dir / "social.json") << R"({"start": {"succeed": false, "delaySeconds": 0.1}})";
    const RunResult run = RunWithLog("wait 2s\ndump tree.json\n", {"--social-sdk", "social.json"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ReadFile(LogPath()).find("social SDK failed to start"), std::string::npos);
    EXPECT_EQ(Dump("tree.json")["game"]["state"], "Gaming");

    // A number stands where a boolean belongs. The run must still end with status 0, and the log
    // must name both the file and the field.
    std::ofstream(dir / "bad.json") << R"({"start": {"succeed": 3}})";
    EXPECT_EQ(RunWithLog("wait 2\n", {"--social-sdk", "bad.json"}).status, 0);
    EXPECT_NE(ReadFile(LogPath()).find("bad.json: field \"start.succeed\""), std::string::npos);
}

TEST_F(AnalyticsStartupSessionTest, ScriptsSendEventsThroughTheEventManager) {
    ASSERT_EQ(RunWithLog("wait 2s\nsend EventName.Test\nsend Test\nsend Rate\n").status, 0);
    const std::string log = ReadFile(LogPath());
    EXPECT_NE(log.find("] test\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("url: "), std::string::npos) << "Rate is not registered: nothing opens";
    std::ofstream(dir / "bad.script") << "send\n";
    // Calls Run directly because the script itself is at fault: status 2 and the file and line are
    // expected in the output, not in a log.
    const RunResult bad = Run({"--headless", "--script", "bad.script"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("bad.script:1: send needs an event type"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace acceptance
