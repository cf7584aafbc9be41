/*
 * Exercises a remote configuration service from outside: each service test builds one from
 * options, starts fetches and checks the values, status and log lines that follow. Answers come
 * back through callbacks while frames are played, so a test must run frames before it looks at a
 * result. The sources are small files in the temporary directory or a one-connection server on a
 * thread of its own. Fetched values count only after Activate, which is why the fetching helper
 * does both steps. Throttling and cache age are tested against a clock moved by hand, while
 * waiting for a network answer uses real time. A last, separate test covers the splitting of
 * locale names.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/core/Log.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/locale/Locale.h"
#include "sdk/remoteconfig/HttpGet.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "support/Frames.h"

namespace sdk::remoteconfig {
namespace {

using engine::testing::RunFrames;

using namespace std::chrono_literals;

std::string WriteText(const std::string& name, const std::string& text) {
    // Test programs run in parallel: the process id keeps their files apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("pairlink-remoteconfig-" + std::to_string(::getpid()) + "-" + name);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. A file of the same name is overwritten.
    std::ofstream(path) << text;
    return path.string();
}

// The length header is counted from the body, so "{}" is announced as 2 bytes. Tests that need a
// wrong or absent length write the reply out by hand.
std::string Reply(const std::string& body, const std::string& status = "200 OK") {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

class RemoteConfigTest : public ::testing::Test {
protected:
    // Time starts at exactly 1000 hours and stands still until a test advances it, so the throttle
    // test can name the end of the window as an absolute time. The raw pointer is taken before the
    // move because the runtime owns the clock afterwards.
    void SetUp() override {
        auto manual =
            std::make_unique<engine::ManualClock>(engine::WallClock::TimePoint{std::chrono::hours(1000)});
        clock = manual.get();
        rt.SetClock(std::move(manual));
    }
    // Each call replaces the service with a new one, so values fetched by the earlier service are
    // gone and defaults have to be set again.
    void Make(LocalRemoteConfigOptions options) { service = std::make_unique<LocalRemoteConfig>(options); }
    // Fetches, waits for the answer and activates; returns how the fetch ended.
    TaskState FetchAndActivate(double cacheSeconds = 0.0) {
        bool done = false;
        // Canceled is a value no test expects, so a callback that never ran cannot pass for a
        // completed or faulted fetch.
        TaskState state = TaskState::Canceled;
        service->Fetch(cacheSeconds, [&](TaskState s) {
            state = s;
            done = true;
        });
        FramesUntil(done);
        EXPECT_TRUE(done);
        // Activate runs after a failed fetch too, which lets callers check that a failure brought
        // no values into force.
        service->Activate(nullptr);
        Frames(2);
        return state;
    }
    void Frames(int n) { RunFrames(rt, n); }
    // Plays frames (at most 10 s of real time) until `flag` is set, as a fetch from an address answers
    // from its worker thread; returns how many frames were played.
    int FramesUntil(const bool& flag) {
        // The limit is measured on the steady clock because the fixture's own clock does not move
        // by itself and would never end the loop.
        const auto until = std::chrono::steady_clock::now() + 10s;
        int frames = 0;
        // The flag is tested before the first frame, so a flag that is already set returns 0. A
        // count above 1 means that at least one whole frame passed without an answer.
        for (; !flag && std::chrono::steady_clock::now() < until; ++frames) {
            rt.Frame(1.f / 60.f);
            // The pause lets real time pass for the worker thread instead of spinning through
            // thousands of frames.
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }

    // Members are destroyed in reverse order, so the service goes first while the runtime and its
    // clock still exist. Keep the service declared after the runtime.
    engine::Runtime rt;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<LocalRemoteConfig> service;
};

TEST_F(RemoteConfigTest, DefaultsHoldUntilFetchedValuesAreActivated) {
    const std::string path =
        WriteText("values.json", R"({"ad_inter": "remote text", "rules": {"2|30": ["us"]}})");
    Make({path});
    bool registered = false;
    service->SetDefaults({{"ad_inter", "local text"}, {"ad_banner", "banner default"}},
                         [&] { registered = true; });
    EXPECT_FALSE(registered);  // answered between frames
    Frames(1);
    EXPECT_TRUE(registered);
    EXPECT_EQ(service->GetString("ad_inter"), "local text");

    bool done = false;
    service->Fetch(0.0, [&](TaskState state) {
        EXPECT_EQ(state, TaskState::Completed);
        done = true;
    });
    // The status changes within the call itself, before any frame has run.
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Pending);
    Frames(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Success);
    // The fetch has succeeded, but without Activate the default stays in force.
    EXPECT_EQ(service->GetString("ad_inter"), "local text");
    bool changed = false;
    service->Activate([&](bool c) { changed = c; });
    Frames(1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(service->GetString("ad_inter"), "remote text");
    // The file has a space after the colon and the expected text has none: the value is written
    // out again from the parsed JSON, not copied from the file.
    EXPECT_EQ(service->GetString("rules"), R"({"2|30":["us"]})");  // a JSON value reads as its text
    // A key that the fetched file lacks falls back to its default, and a key known to neither
    // reads as an empty string.
    EXPECT_EQ(service->GetString("ad_banner"), "banner default");
    EXPECT_EQ(service->GetString("missing"), "");
}

TEST_F(RemoteConfigTest, AFetchFromABadSourceFailsWithALogLineAndKeepsTheValuesInForce) {
    const std::string good = WriteText("good.json", R"({"k": "fetched"})");
    // Each source is paired with a part of the log line it must cause. The first three are file
    // paths: broken JSON, valid JSON that is an array, and a file that does not exist. The last is
    // an address whose port is not a number.
    const std::pair<std::string, const char*> sources[] = {
        {WriteText("broken.json", "{ not json"), "broken.json"},
        {WriteText("array.json", "[1, 2]"), "not a JSON object"},
        {"/nonexistent/remote.json", "/nonexistent/remote.json"},
        {"http://127.0.0.1:notaport/x", "a failed or malformed answer"},
    };
    for (const auto& [source, line] : sources) {
        Make({good});
        service->SetDefaults({{"k", "default"}}, [] {});
        // This good run shows that a fetched "k" does replace the default, so reading "default"
        // further down means that the bad source brought nothing.
        ASSERT_EQ(FetchAndActivate(), TaskState::Completed);
        ASSERT_EQ(service->GetString("k"), "fetched");
        // The same service pointed at a bad source keeps what it had.
        LocalRemoteConfigOptions bad;
        bad.source = source;
        Make(bad);
        service->SetDefaults({{"k", "default"}}, [] {});
        // The capture starts after the good fetch and is renewed for each source, so a match can
        // only come from the bad fetch being checked.
        engine::ScopedLogCapture log;
        EXPECT_EQ(FetchAndActivate(), TaskState::Faulted) << source;
        EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(service->Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(log.Contains("remoteconfig: fetch from " + source + " failed")) << log.Text();
        EXPECT_TRUE(log.Contains(line)) << log.Text();
        EXPECT_EQ(service->GetString("k"), "default");
    }
}

TEST_F(RemoteConfigTest, FetchesPastTheLimitAreThrottledAndAYoungCacheAnswersWithoutReading) {
    LocalRemoteConfigOptions options;
    options.source = WriteText("throttle.json", R"({"k": "v"})");
    // Two reads are allowed in 60 s. The first happens at 0 s, the cached answer costs none, the
    // second read happens at 10 s, and the next fetch at 10 s is refused. The throttle ends 60 s
    // after the first read; advancing by 51 s gives 61 s, just past it.
    options.throttleLimit = 2;
    options.throttleWindowSeconds = 60.0;
    Make(options);
    EXPECT_EQ(FetchAndActivate(), TaskState::Completed);
    EXPECT_EQ(FetchAndActivate(3600.0), TaskState::Completed);  // from the cache
    EXPECT_EQ(service->SourceReads(), 1);
    clock->Advance(10s);
    EXPECT_EQ(FetchAndActivate(), TaskState::Completed);
    EXPECT_EQ(FetchAndActivate(), TaskState::Faulted);
    const ConfigInfo info = service->Info();
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.throttledEndTime, engine::WallClock::TimePoint{std::chrono::hours(1000)} + 60s);
    // The refused fetch did not touch the source, so the count stays at 2.
    EXPECT_EQ(service->SourceReads(), 2);
    clock->Advance(51s);
    EXPECT_EQ(FetchAndActivate(), TaskState::Completed);
    EXPECT_EQ(service->GetString("k"), "v");
}

TEST_F(RemoteConfigTest, DependencyAnswerAndAppEventsGoThroughTheAnalyticsService) {
    auto analytics = std::make_unique<analytics::LocalAnalytics>();
    // Install takes ownership, so the raw pointer is taken first. It is valid only until the
    // analytics service is replaced at the end of the test.
    analytics::LocalAnalytics* events = analytics.get();
    analytics::Install(std::move(analytics));
    LocalRemoteConfigOptions options;
    options.dependencies = DependencyStatus::UnavailableMissing;
    Make(options);
    // The starting value differs from the expected one, so the check also proves that the callback
    // ran.
    DependencyStatus status = DependencyStatus::Available;
    service->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    Frames(1);
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
    service->LogAppEvent("[zq]init ads");
    ASSERT_EQ(events->Events().size(), 1u);
    EXPECT_EQ(events->Events()[0].dump(), R"({"kind":"app","source":"remoteconfig","event":"[zq]init ads"})");
    analytics::Install(nullptr);
}

TEST_F(RemoteConfigTest, FetchesFromALocalHttpServer) {
    struct Case {
        const char* name;
        std::string reply;
        bool ok;
        const char* keyOrFault;  // a key the fetch brings, or a part of the fault's log line
    };
    // The value is a string that itself holds JSON, hence the escaped quotes inside the raw
    // literal.
    const std::string body = R"({"ad_inter_country": "{\"2|30\": [\"us\"]}"})";
    // The chunked reply splits {"k": "v"} into two pieces of 5 bytes. The cut-short reply
    // announces 100 bytes and sends 2. The 2 GiB length is 2^31, one more than a signed 32-bit
    // integer holds, and is refused although only 2 bytes follow. The nested body has 100000
    // bytes, below the 262144 limit, so it is the depth and not the size that fails.
    const Case cases[] = {
        {"content length", Reply(body), true, "ad_inter_country"},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n{\"k\":\r\n5\r\n \"v\"}\r\n0\r\n\r\n",
         true, "k"},
        {"not found", Reply("{}", "404 Not Found"), false, "the server answered 404"},
        {"not json", Reply("<html>"), false, "config.json"},
        {"garbage", "hello\r\n\r\n", false, "a failed or malformed answer"},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}", false, "the body was cut short"},
        {"closed at once", "", false, "the server closed without answering"},
        {"negative chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-6\r\nabcdef\r\n0\r\n\r\n",
         false, "a failed or malformed answer"},
        {"2 GiB announced", "HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n{}", false,
         "the body is larger than 262144 bytes"},
        {"number out of range", Reply(R"({"k": 1e999})"), false, "field \"k\": number overflow"},
        {"nested deep", Reply(std::string(50000, '[') + std::string(50000, ']')), false,
         "nested deeper than"},
    };
    for (const Case& c : cases) {
        // The server answers a single connection, so each case needs its own. Its destructor joins
        // the serving thread before the next case starts.
        LocalServer server(c.reply);
        LocalRemoteConfigOptions options;
        options.source = server.Url();
        Make(options);
        engine::ScopedLogCapture log;
        EXPECT_EQ(FetchAndActivate() == TaskState::Completed, c.ok) << c.name << ": " << log.Text();
        if (c.ok) {
            EXPECT_FALSE(service->GetString(c.keyOrFault).empty()) << c.name;
        } else {
            EXPECT_TRUE(log.Contains(c.keyOrFault)) << c.name << ": " << log.Text();
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test on the request line.
        EXPECT_EQ(server.Request().rfind("GET /config.json HTTP/1.1\r\n", 0), 0u) << c.name;
    }
}

TEST_F(RemoteConfigTest, AnUnreachableOrSilentServerIsAFailedFetch) {
    // A port that was just free: nothing listens there.
    int port = 0;
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves the port at 0, which asks the system to pick a free one;
        // getsockname then reads it back. The socket never listens and is closed, so a connection
        // to that port is refused.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::close(s);
    }
    LocalRemoteConfigOptions options;
    options.source = "http://127.0.0.1:" + std::to_string(port) + "/config.json";
    Make(options);
    {
        // The inner scope ends this capture before the silent server's part begins with a capture
        // of its own.
        engine::ScopedLogCapture log;
        EXPECT_EQ(FetchAndActivate(), TaskState::Faulted);
        EXPECT_TRUE(
            log.Contains("cannot connect (Failed to connect to 127.0.0.1 port " + std::to_string(port)))
            << log.Text();
    }
    LocalServer silent("", true);
    options.source = silent.Url();
    // The timeout is given in seconds but logged in milliseconds: 0.2 becomes "200 ms".
    options.httpTimeoutSeconds = 0.2;
    Make(options);
    engine::ScopedLogCapture log;
    EXPECT_EQ(FetchAndActivate(), TaskState::Faulted);
    EXPECT_TRUE(log.Contains("timed out after 200 ms")) << log.Text();
}

TEST_F(RemoteConfigTest, TheGamePlaysOnWhileAFetchWaitsAndItFailsOnceWithTheDefaultsInForce) {
    struct Case {
        const char* name;
        LocalServer::Mode mode;
        const char* fault;
    };
    const Case cases[] = {
        {"accepts and never answers", LocalServer::Mode::Silent, "timed out after 500 ms"},
        {"streams an endless body", LocalServer::Mode::Stream, "the body is larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        // The head gives neither a length nor chunking, so the body lasts until the connection
        // closes. In the stream case the client's limit has to end it: 262144 bytes are 64 pieces
        // of 4096, far fewer than the server is ready to send.
        LocalServer server("HTTP/1.1 200 OK\r\n\r\n", c.mode);
        LocalRemoteConfigOptions options;
        options.source = server.Url();
        options.httpTimeoutSeconds = 0.5;
        Make(options);
        service->SetDefaults({{"ad_inter", "local text"}}, [] {});
        engine::ScopedLogCapture log;
        bool done = false;
        // Starting from Completed means that Faulted can only have come from the callback.
        TaskState state = TaskState::Completed;
        service->Fetch(0.0, [&](TaskState s) {
            state = s;
            done = true;
        });
        EXPECT_FALSE(done) << c.name;  // Fetch returned while the request is in flight
        EXPECT_GT(FramesUntil(done), 1) << c.name;
        ASSERT_TRUE(done) << c.name;
        EXPECT_EQ(state, TaskState::Faulted) << c.name;
        EXPECT_EQ(service->GetString("ad_inter"), "local text") << c.name;
        EXPECT_TRUE(log.Contains(c.fault)) << c.name << ": " << log.Text();
        // One newline means one log line: the failure is reported once, however many frames were
        // played.
        EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
    }
}

TEST_F(RemoteConfigTest, AServiceGoneWhileFetchingCancelsItsRequestPromptly) {
    LocalServer silent("", true);
    LocalRemoteConfigOptions options;
    options.source = silent.Url();
    options.httpTimeoutSeconds = 30.0;
    Make(options);
    // The callback must never run, so its body is itself the test failure.
    service->Fetch(0.0, [](TaskState) { ADD_FAILURE() << "answered after the service went"; });
    // Long enough for the request to reach the server, which then waits for the client to hang up.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        std::this_thread::sleep_for(10ms);
    }
    const auto before = std::chrono::steady_clock::now();
    // Destroying the service has to end the request in flight instead of waiting out its 30 s
    // timeout.
    service.reset();
    // Far below the request's own timeout; the bound is loose so a loaded machine passes.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
}

TEST(LocaleTest, CountryComesFromTheLocaleNameUnlessOverridden) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // The language is the part before the underscore, and the country runs from there to a dot or
    // an at sign: "de_AT@euro" gives "de" and "AT". "C" and "POSIX" name neither.
    const Case cases[] = {{"en_US.UTF-8", "en", "US"},
                          {"de_AT@euro", "de", "AT"},
                          {"fr", "fr", ""},
                          {"C", "", ""},
                          {"POSIX", "", ""},
                          {"", "", ""}};
    for (const Case& c : cases) {
        std::string language, country;
        locale::ParseLocaleName(c.name, language, country);
        EXPECT_EQ(language, c.language) << c.name;
        EXPECT_EQ(country, c.country) << c.name;
    }
    locale::SetCountryOverride("us");
    // The override comes back as it was given, in lower case, unlike the upper-case countries
    // parsed above.
    EXPECT_EQ(locale::Country(), "us");
    locale::SetCountryOverride("");
}

}  // namespace
}  // namespace sdk::remoteconfig
