// A remote configuration address that stalls or floods: the game plays its frames at their pace and the
// built-in rules stay in force.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "../sdk/LocalHttpServer.h"
#include "SessionFixture.h"

namespace acceptance {
namespace {

using sdk::remoteconfig::LocalServer;

class RemoteConfigSessionTest : public SessionTest {
protected:
    // Plays 20 s of game time and dumps the tree; returns the run and its wall time.
    RunResult Play(const std::vector<std::string>& extra, double& seconds) {
        std::ofstream(dir / "session.script") << "wait 1200\ndump tree.json\n";
        std::vector<std::string> args = {"--headless", "--script",   "session.script", "--prefs", PrefsPath(),
                                         "--events",   EventsPath(), "--seed",         "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto began = std::chrono::steady_clock::now();
        RunResult result = Run(args);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return result;
    }
};

TEST_F(RemoteConfigSessionTest, AStallingOrFloodingServerCostsNoFramesAndLeavesTheBuiltInRules) {
    double baseline = 0.0;
    ASSERT_EQ(Play({}, baseline).status, 0);

    struct Case {
        const char* name;
        LocalServer::Mode mode;
        const char* fault;  // the one failure line, when the run outlasts the fetch
    };
    const Case cases[] = {
        {"accepts and never answers", LocalServer::Mode::Silent, "failed: timed out after 3000 ms"},
        {"streams an endless body", LocalServer::Mode::Stream,
         "failed: the body is larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer server("HTTP/1.1 200 OK\r\n\r\n", c.mode);
        double seconds = 0.0;
        const RunResult run = Play({"--remote-config", server.Url()}, seconds);
        ASSERT_EQ(run.status, 0) << run.output;
        // A fetch that held the frame would add its whole timeout (3 s) to the run.
        EXPECT_LT(seconds, baseline + 2.0) << "baseline " << baseline << " s";
        const json tree = Dump("tree.json");
        EXPECT_EQ(tree["ads"]["countryRule"], json({{"startLevel", 3}, {"interval", 15}}));
        const auto count = [&](const std::string& needle) {
            size_t n = 0;
            for (size_t at = run.output.find(needle); at != std::string::npos;
                 at = run.output.find(needle, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("remoteconfig: fetched"), 0u) << run.output;
        EXPECT_LE(count("remoteconfig: fetch from"), 1u) << run.output;
        if (c.mode == LocalServer::Mode::Stream) {
            EXPECT_EQ(count(c.fault), 1u) << run.output;
        }
    }
}

TEST_F(RemoteConfigSessionTest, QuittingWhileAFetchWaitsEndsTheRunCleanly) {
    // The server takes the connection and never answers, so the quit comes while the fetch waits: over
    // plain http, and inside the TLS handshake. A few runs each: the fault showed in some runs only.
    std::ofstream(dir / "quit.script") << "wait 90\nquit\n";
    for (const std::string scheme : {"https", "http"}) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(scheme + " run " + std::to_string(run));
            LocalServer server("", LocalServer::Mode::Silent);
            const std::string url = scheme + server.Url().substr(4);
            const RunResult result = Run({"--headless", "--script", "quit.script", "--prefs", PrefsPath(),
                                          "--events", EventsPath(), "--seed", "1", "--remote-config", url},
                                         "timeout 60 ");
            EXPECT_EQ(result.status, 0) << result.output;  // 124: it hung; 139: it crashed
            EXPECT_TRUE(server.Connected());
            EXPECT_EQ(result.output.find("Sanitizer"), std::string::npos) << result.output;
        }
    }
}

}  // namespace
}  // namespace acceptance
