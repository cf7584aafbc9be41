#pragma once
// The log: debug, information, warning and error lines to the console and optionally to a file. The file
// carries every line with its time; the console may show only the more serious ones. Debug lines (what a
// stand-in echoes of each step, the detail behind an information line) are dropped unless they are asked
// for: a newcomer's terminal and a play log stay readable.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Also append every line to this file, each after its UTC time; returns false (and logs why) when it
    // cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Writes a run's opening line to the file only ("=== <text> ===", with its time), so that runs
    // appended to one file are told apart.
    static void FileHeader(std::string_view text);
    // Console output can be silenced (tests, benchmarks); the file and sinks still receive lines.
    static void SetConsole(bool enabled);
    // The console shows lines of this level and above (Info, the default: all but the debug lines).
    static void SetConsoleLevel(LogLevel lowest);
    // Whether a line of this level reaches the console.
    static bool ConsoleShows(LogLevel level);
    // Debug lines reach the console (when its level lets them) and the file only while this is on (off by
    // default).
    static void SetDebug(bool enabled);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Extra receivers of every line, debug lines too (they are the program's own listeners, tests for
    // one); returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Keeps a sink installed for its lifetime; tests use it to look at what was logged.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }

private:
    int id_;
    std::string text_;
};

}  // namespace engine
