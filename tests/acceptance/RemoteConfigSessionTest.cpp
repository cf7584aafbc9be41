// A remote configuration address that stalls or floods: the game plays its frames at their pace and the
// built-in rules stay in force.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "../sdk/LocalHttpServer.h"
#include "SessionFixture.h"

namespace acceptance {
namespace {

using sdk::remoteconfig::LocalServer;

class RemoteConfigSessionTest : public SessionTest {
protected:
    static constexpr int kTicks = 60;
    static std::string Tick(int k) { return "tick" + std::to_string(k) + ".json"; }

    // Plays 20 s of game time and dumps the tree; the preferences are dumped every 10 frames of the first
    // 10 s, as ticks of the frame path.
    RunResult Play(const std::vector<std::string>& extra) {
        std::ofstream script(dir / "session.script");
        for (int k = 1; k <= kTicks; ++k) script << "wait 10\nprefs " << Tick(k) << "\n";
        script << "wait 600\ndump tree.json\n";
        script.close();
        std::vector<std::string> args = {"--headless", "--script",   "session.script", "--prefs", PrefsPath(),
                                         "--events",   EventsPath(), "--seed",         "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }

    // Whether the game played a frame while `server` held its request: a fetch on the frame path would
    // hold the frames until it ended (the game gives up after 3 s).
    bool TickedWhileHeld(const LocalServer& server, const std::atomic<bool>& ended) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto wait = [&](const auto& until) {
            while (!until() && !ended && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return until();
        };
        if (!wait([&] { return server.Holding(); })) return false;
        int seen = 0;
        while (seen < kTicks && fs::exists(dir / Tick(seen + 1))) ++seen;
        if (seen == kTicks) return false;  // the request came too late to tell
        return wait([&] { return fs::exists(dir / Tick(seen + 1)); }) && server.Holding();
    }
};

TEST_F(RemoteConfigSessionTest, AStallingOrFloodingServerCostsNoFramesAndLeavesTheBuiltInRules) {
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
        for (int k = 1; k <= kTicks; ++k) fs::remove(dir / Tick(k));
        LocalServer server("HTTP/1.1 200 OK\r\n\r\n", c.mode);
        RunResult run;
        std::atomic<bool> ended{false};
        std::thread game([&] {
            run = Play({"--remote-config", server.Url()});
            ended = true;
        });
        const bool ticked = c.mode == LocalServer::Mode::Silent && TickedWhileHeld(server, ended);
        game.join();
        ASSERT_EQ(run.status, 0) << run.output;
        if (c.mode == LocalServer::Mode::Silent) {
            EXPECT_TRUE(ticked) << "no frame was played while the server held the request";
        }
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
    // plain http, and inside the TLS handshake. A few runs each: the fault showed in some runs only. The
    // fetch connects from its own thread some frames after the start; a run whose quit came before the
    // connection (a loaded machine) proves nothing and is played again.
    std::ofstream(dir / "quit.script") << "wait 240\nquit\n";
    for (const std::string scheme : {"https", "http"}) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(scheme + " run " + std::to_string(run));
            bool connected = false;
            for (int attempt = 0; attempt < 5 && !connected; ++attempt) {
                LocalServer server("", LocalServer::Mode::Silent);
                const std::string url = scheme + server.Url().substr(4);
                const RunResult result =
                    Run({"--headless", "--script", "quit.script", "--prefs", PrefsPath(), "--events",
                         EventsPath(), "--seed", "1", "--remote-config", url},
                        "timeout 60 ");
                EXPECT_EQ(result.status, 0) << result.output;  // 124: it hung; 139: it crashed
                EXPECT_EQ(result.output.find("Sanitizer"), std::string::npos) << result.output;
                connected = server.Connected();
            }
            EXPECT_TRUE(connected) << "the fetch never connected before the quit";
        }
    }
}

}  // namespace
}  // namespace acceptance
