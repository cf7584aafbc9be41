// Debug lines against the three places a line can go: the terminal, the log file, the listeners.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sends the terminal's standard output to a string for its lifetime.
class CapturedOut {
public:
    CapturedOut() : old_(std::cout.rdbuf(text_.rdbuf())) {}
    ~CapturedOut() { std::cout.rdbuf(old_); }
    CapturedOut(const CapturedOut&) = delete;
    CapturedOut& operator=(const CapturedOut&) = delete;
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* old_;
};

TEST(LogTest, DebugLinesReachTheTerminalAndTheFileOnlyWhenAskedForAndTheListenersAlways) {
    struct Case {
        bool debug;
        LogLevel consoleLowest;
        bool onTerminal;
        bool inFile;
    };
    const Case cases[] = {
        {false, LogLevel::Info, false, false},
        {false, LogLevel::Debug, false, false},  // a terminal that shows everything still waits to be asked
        {true, LogLevel::Info, false, true},     // asked for, but the terminal shows only from Info up
        {true, LogLevel::Debug, true, true},
    };
    const fs::path file = fs::temp_directory_path() / ("log-test-" + std::to_string(::getpid()) + ".txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("debug ") + (c.debug ? "on" : "off") + ", terminal from " +
                     (c.consoleLowest == LogLevel::Debug ? "Debug" : "Info"));
        fs::remove(file);
        ASSERT_TRUE(Log::OpenFile(file.string()));
        Log::SetDebug(c.debug);
        Log::SetConsoleLevel(c.consoleLowest);
        ScopedLogCapture heard;
        {
            CapturedOut out;
            Log::Debug("the step between");
            Log::Info("the event");
            EXPECT_EQ(out.Text().find("[debug] the step between\n") != std::string::npos, c.onTerminal)
                << out.Text();
            EXPECT_NE(out.Text().find("[info] the event\n"), std::string::npos);
            EXPECT_EQ(Log::ConsoleShows(LogLevel::Debug), c.onTerminal);
        }
        Log::CloseFile();
        const std::string written = Read(file);
        EXPECT_EQ(written.find(" [debug] the step between\n") != std::string::npos, c.inFile) << written;
        EXPECT_NE(written.find(" [info] the event\n"), std::string::npos) << written;
        EXPECT_TRUE(heard.Contains("[debug] the step between\n")) << "listeners (tests) hear every line";
    }
    Log::SetDebug(false);
    Log::SetConsoleLevel(LogLevel::Info);
    fs::remove(file);
}

}  // namespace
}  // namespace engine
