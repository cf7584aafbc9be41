/*
 * Exercises the analytics service that keeps events in memory and can also write them to a file,
 * one JSON object per line. The tests read that file back to check its content, its size cap and
 * its behaviour when writing fails or is held off. Others cover remote settings, which Start loads
 * from a file, timers that follow the runtime's real time, and the process-wide service that can
 * be installed and replaced.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "support/Frames.h"

namespace sdk::analytics {
namespace {

using engine::testing::RunFrames;

using engine::Json;

// Creates the directory on the first call and returns the same one afterwards. The process id in
// its name keeps test processes that run at the same time out of each other's files.
std::filesystem::path ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("pairlink-sdk-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

std::string WriteText(const std::string& name, const std::string& text) {
    const auto path = ScratchDir() / name;
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the path is returned. An existing file of that name is overwritten.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Returns the lines without their line breaks. A file that cannot be opened gives an empty list,
// so callers check the size before they compare lines.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LocalAnalyticsTest, EveryEventIsOneJsonLineFlushedAsItHappens) {
    const std::string path = (ScratchDir() / "events.jsonl").string();
    // The service continues an existing file, so one left from an earlier run would add lines.
    // Removing a file that does not exist is not an error.
    std::filesystem::remove(path);
    LocalAnalytics analytics({path, ""});
    ASSERT_TRUE(analytics.HasEventsFile());
    analytics.Start();
    analytics.DesignEvent("homepage:enter");
    const std::vector<std::string> names{"game", "level", "1"};
    analytics.ProgressionEvent(ProgressionStatus::Start, names);
    const std::vector<std::string> scored{"revival_get", "rewardVideo", "people"};
    analytics.ProgressionEvent(ProgressionStatus::Fail, scored, 12);
    analytics.ResourceEvent(ResourceFlow::Source, "life", 1.f, "Continue", "videoAd");
    analytics.SetCustomDimension01("level-a");

    // Read while the service is still open: each line must already be on disk.
    const std::vector<std::string> lines = ReadLines(path);
    // One entry per call above, in the same order, with Start contributing the first. The score
    // key appears only on the progression event that was given a score.
    const std::vector<Json> expected = {
        {{"kind", "start"}},
        {{"kind", "design"}, {"event", "homepage:enter"}},
        {{"kind", "progression"}, {"status", "start"}, {"names", {"game", "level", "1"}}},
        {{"kind", "progression"},
         {"status", "fail"},
         {"names", {"revival_get", "rewardVideo", "people"}},
         {"score", 12}},
        {{"kind", "resource"},
         {"flow", "source"},
         {"currency", "life"},
         {"amount", 1.0},
         {"itemType", "Continue"},
         {"itemId", "videoAd"}},
        {{"kind", "dimension"}, {"index", 1}, {"value", "level-a"}},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Compares parsed values rather than text, so the order of keys within a line does not
        // matter.
        EXPECT_EQ(Json::parse(lines[i]), expected[i]) << lines[i];
        EXPECT_EQ(lines[i].find('\n'), std::string::npos);
    }
    EXPECT_EQ(analytics.Events(), expected);
}

TEST(LocalAnalyticsTest, ActionsAreLoggedAndAnUnopenableFileLeavesEventsInMemory) {
    // The capture has to exist before the service, because the message about the file is logged
    // while the service is being constructed.
    engine::ScopedLogCapture log;
    // The parent directory is never created, so opening the file for writing fails.
    LocalAnalytics analytics({(ScratchDir() / "no-such-dir" / "events.jsonl").string(), ""});
    EXPECT_FALSE(analytics.HasEventsFile());
    EXPECT_TRUE(log.Contains("cannot open the events file"));
    analytics.DesignEvent("Ad:inter_click");
    analytics.ResourceEvent(ResourceFlow::Sink, "gold", 200.f, "steer_get", "steer_3");
    EXPECT_TRUE(log.Contains("analytics: design event Ad:inter_click"));
    EXPECT_TRUE(log.Contains("analytics: resource sink 200.0 gold for steer_get:steer_3"));
    EXPECT_EQ(analytics.Events().size(), 2u);
}

TEST(LocalAnalyticsTest, AFullDiskIsLoggedOnceAndEventsStayInMemory) {
    engine::ScopedLogCapture log;
    // On Linux this device opens normally but refuses every write as if the disk were full. That
    // is why HasEventsFile is true while the writes fail.
    LocalAnalytics analytics({"/dev/full", ""});
    ASSERT_TRUE(analytics.HasEventsFile());
    analytics.DesignEvent("first");
    analytics.DesignEvent(std::string("bad \xff text"));  // not UTF-8: written with a replacement
    analytics.DesignEvent("third");
    EXPECT_EQ(analytics.Events().size(), 3u);
    const std::string needle = "writing to the events file /dev/full failed";
    const size_t first = log.Text().find(needle);
    ASSERT_NE(first, std::string::npos) << log.Text();
    // Searches again from just past the first hit. Finding nothing shows that three events on a
    // failing file gave one message.
    EXPECT_EQ(log.Text().find(needle, first + 1), std::string::npos) << log.Text();
}

// Records 5000 events and tracks the largest number held at any moment. The lower bound of half
// the limit leaves room for dropping old events in blocks instead of one at a time.
TEST(LocalAnalyticsTest, ALongRunHoldsOnlyTheNewestEventsInMemory) {
    LocalAnalytics analytics;
    size_t most = 0;
    for (int i = 0; i < 5000; ++i) {
        analytics.DesignEvent("event:" + std::to_string(i));
        most = std::max(most, analytics.Events().size());
    }
    EXPECT_LE(most, LocalAnalyticsOptions{}.heldEvents);
    ASSERT_GE(analytics.Events().size(), LocalAnalyticsOptions{}.heldEvents / 2);
    EXPECT_EQ(analytics.Events().back()["event"], "event:4999");
    // The oldest event left must follow from how many remain: if 1000 were held, they would be
    // 4000 to 4999 and the front would be event:4000. Start is not called, as its own event would
    // upset this count.
    EXPECT_EQ(analytics.Events().front()["event"],
              "event:" + std::to_string(5000 - static_cast<int>(analytics.Events().size())));
}

TEST(LocalAnalyticsTest, TheFileIsMovedAsideAtItsCapAndOnlyOneOlderGenerationIsKept) {
    const std::string path = (ScratchDir() / "rotating.jsonl").string();
    for (const char* suffix : {"", ".1", ".2"}) std::filesystem::remove(path + suffix);
    LocalAnalyticsOptions options{path, ""};
    options.eventsFile.maxBytes = 1000;
    // No reserve is asked for, so the free space on the test machine has no influence on the
    // result.
    options.eventsFile.reserveBytes = 0;
    // Runs on across both services, so the events are numbered 0 to 149 in the first run and 150
    // to 219 in the second.
    int next = 0;
    const auto record = [&](int count) {
        LocalAnalytics analytics(options);  // a new run carries on from the size the file has
        for (int i = 0; i < count; ++i) analytics.DesignEvent("event:" + std::to_string(next++));
    };
    record(150);
    record(70);
    std::vector<std::string> lines = ReadLines(path + ".1");
    const std::vector<std::string> current = ReadLines(path);
    EXPECT_LE(std::filesystem::file_size(path), 1000u);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 1000u);
    // The file is moved aside when the next line would pass 1000 bytes. As these lines are much
    // shorter than 100 bytes, a full generation must end above 900.
    EXPECT_GT(std::filesystem::file_size(path + ".1"), 900u)
        << "rotated only when the next line does not fit";
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    // The older generation comes first, which puts all lines in the order they were recorded.
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_FALSE(lines.empty());
    // The two generations hold the newest events, in order, without a gap.
    const int first = next - static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Json::parse(lines[i])["event"], "event:" + std::to_string(first + static_cast<int>(i)));
}

TEST(LocalAnalyticsTest, NothingIsWrittenWhileTheDiskHasLessThanTheReserveFree) {
    const std::string path = (ScratchDir() / "reserve.jsonl").string();
    std::filesystem::remove(path);
    LocalAnalyticsOptions options{path, ""};
    // No disk can have this much space free, so every write is held back, whatever machine the
    // test runs on.
    options.eventsFile.reserveBytes = UINT64_MAX;
    engine::ScopedLogCapture log;
    LocalAnalytics analytics(options);
    for (int i = 0; i < 200; ++i) analytics.DesignEvent("held");
    // The file is created when the service opens it, but none of the 200 events reaches it. All of
    // them stay in memory.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(analytics.Events().size(), 200u);
    const std::string needle = "free; events are not written to it until there is room";
    const size_t at = log.Text().find(needle);
    ASSERT_NE(at, std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find(needle, at + 1), std::string::npos) << "said once";
}

TEST(LocalAnalyticsTest, RemoteSettingsBecomeReadyFromAFileAndNotifyListeners) {
    const std::string path = WriteText("settings.json", R"({"in_ruler": 1, "Level_AB": "b", "ratio": 0.5})");
    LocalAnalytics analytics({"", path});
    int notices = 0;
    const engine::Connection listening = analytics.SubscribeRemoteConfigsUpdated([&] { ++notices; });
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    // Before Start the caller's default is returned, even though the file already has a value for
    // this key.
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("in_ruler", "0"), "0");
    analytics.Start();
    EXPECT_TRUE(analytics.IsRemoteConfigsReady());
    // The notice arrives inside Start, with no frame run in between.
    EXPECT_EQ(notices, 1);
    // Numbers in the file are handed out as text, 1 as "1" and 0.5 as "0.5". A key that the file
    // lacks gives the caller's default.
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("in_ruler", "0"), "1");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("Level_AB", "a"), "b");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("ratio", ""), "0.5");
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("missing", "7"), "7");
}

TEST(LocalAnalyticsTest, WithoutASettingsFileTheSettingsAreNeverReady) {
    LocalAnalytics analytics;
    int notices = 0;
    const engine::Connection listening = analytics.SubscribeRemoteConfigsUpdated([&] { ++notices; });
    analytics.Start();
    analytics.Start();
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(analytics.Events().size(), 1u);  // one start, however often asked
}

// Goes through text that does not parse, a top level of the wrong type, values of the wrong type
// and a file that does not exist. Each must give a single error with the path and the fault, and
// send no notice.
TEST(LocalAnalyticsTest, AMalformedSettingsFileIsOneErrorNamingFileAndFault) {
    struct Case {
        const char* file;
        const char* text;  // null: the file does not exist
        const char* fault;
    };
    const Case cases[] = {
        {"broken.json", "{\"show_ad\": 0,", "broken.json:1:"},
        {"list.json", "[1, 2]", "the top level is not an object"},
        {"flag.json", R"({"show_ad": 0, "banner": true})",
         "the value of \"banner\" is not a string or a number"},
        {"nested.json", R"({"ad": {"x": 1}})", "the value of \"ad\" is not a string or a number"},
        {"absent.json", nullptr, "absent.json"},
    };
    for (const Case& c : cases) {
        const std::string path = c.text ? WriteText(c.file, c.text) : (ScratchDir() / c.file).string();
        LocalAnalytics analytics({"", path});
        int notices = 0;
        const engine::Connection listening = analytics.SubscribeRemoteConfigsUpdated([&] { ++notices; });
        std::vector<std::string> errors;
        const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        analytics.Start();
        // The sink refers to the local errors list, so it is removed before any assertion can
        // leave the test early and before the list goes away.
        engine::Log::RemoveSink(sink);
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        // One bad value rejects the whole file: flag.json also has a valid show_ad, yet the
        // settings do not become ready.
        EXPECT_FALSE(analytics.IsRemoteConfigsReady()) << c.file;
        EXPECT_EQ(notices, 0);
    }
}

TEST(LocalAnalyticsTest, TimersCountRealTimeAndKeepWhatElapsedBeforeAPause) {
    engine::Runtime rt;
    LocalAnalytics analytics;
    rt.TimeData().timeScale = 0.f;  // real time, not game time
    analytics.StartTimer("rv");
    RunFrames(rt, 2, 0.5f);
    analytics.PauseTimer("rv");
    RunFrames(rt, 4, 0.5f);
    analytics.ResumeTimer("rv");
    rt.Frame(0.25f);
    // Counts 2 frames of 0.5 seconds before the pause and one of 0.25 after it, in milliseconds:
    // 1000 + 250 = 1250. The 2 seconds spent paused are left out.
    EXPECT_EQ(analytics.StopTimer("rv"), 1250);
    EXPECT_EQ(analytics.StopTimer("rv"), 0);  // stopped timers are forgotten
    EXPECT_EQ(analytics.StopTimer("never"), 0);
}

TEST(AnalyticsServiceTest, AnInMemoryServiceStandsInUntilOneIsInstalled) {
    AnalyticsService& before = Service();
    ASSERT_NE(dynamic_cast<LocalAnalytics*>(&before), nullptr);
    auto owned = std::make_unique<LocalAnalytics>();
    // The plain pointer is taken before ownership moves into Install. It is used only until
    // Install(nullptr) replaces that service.
    LocalAnalytics* installed = owned.get();
    Install(std::move(owned));
    EXPECT_EQ(&Service(), installed);
    Service().DesignEvent("push:enter");
    EXPECT_EQ(installed->Events().size(), 1u);
    // Installing null brings back an in-memory service instead of leaving none. It is a new one
    // without the event recorded above, so nothing carries over.
    Install(nullptr);
    auto* fresh = dynamic_cast<LocalAnalytics*>(&Service());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Events().empty());
}

}  // namespace
}  // namespace sdk::analytics
