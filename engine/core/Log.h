#pragma once
// The log: information, warning and error lines to the console and optionally to a file.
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

    // Also append every line to this file; returns false (and logs why) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Console output can be silenced (tests, benchmarks); the file and sinks still receive lines.
    static void SetConsole(bool enabled);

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
