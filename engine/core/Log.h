#pragma once
// The log: information, warning and error lines to the console and optionally to a file. The file
// carries every line with its time; the console may show only the more serious ones.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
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
    // The console shows lines of this level and above (Info, the default: all of them).
    static void SetConsoleLevel(LogLevel lowest);
    // Whether a line of this level reaches the console.
    static bool ConsoleShows(LogLevel level);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Extra receivers of every line; returns an id for RemoveSink.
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
