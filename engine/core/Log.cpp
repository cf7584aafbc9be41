/*
 * Sends each log line to three outlets in turn: the console, the file and the sinks, each with its
 * own filter. The level functions all end in Write, while FileHeader goes to the file alone.
 * Settings, the open file and the sinks sit in one state object that the static methods share
 * without a lock, so calls from several threads need ordering from outside.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <utility>
#include <vector>

#include "engine/core/Files.h"

namespace engine {
namespace {

struct LogState {
    bool console = true;
    bool debug = false;
    LogLevel consoleLowest = LogLevel::Info;
    AppendFile file;
    std::string line;  // the file's line being put together, reused
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
};

// Built on first use, so code that logs while other static objects are being constructed finds it
// ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// "2026-12-24T07:50:01.123Z": the real time, whatever clock the game runs on.
struct Timestamp {
    // The text takes 19 characters for date and time, 5 for the milliseconds and "Z", and a
    // terminator: 25 of the 32.
    char text[32] = {};
    Timestamp() {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        // Taken from the same clock reading as the seconds, so the two parts belong together;
        // 7501123 ms since the epoch leaves 123.
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
        std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    }
};

}  // namespace

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Governs the console and the file, not the sinks: with debug off, a debug line still reaches
    // every sink.
    const bool written = level != LogLevel::Debug || state.debug;
    if (written && state.console && level >= state.consoleLowest) {
        // Debug and information lines go to standard output, warnings and errors to standard
        // error, so the two can be redirected apart.
        std::ostream& out = level <= LogLevel::Info ? std::cout : std::cerr;
        out << Prefix(level) << message << '\n';
        // Standard output may be buffered when it is not a terminal; flushing keeps its lines in
        // step with the error stream.
        out.flush();
    }
    if (written && state.file.IsOpen()) {
        state.line.assign(Timestamp().text).append(" ").append(Prefix(level)).append(message).append("\n");
        // A line the file cannot take (a full disk, a pipe nobody empties) is lost, never waited for.
        state.file.Append(state.line);
    }
    // Sinks get the bare message, without prefix or time. A sink must not add or remove sinks
    // while it runs, since that would invalidate this loop's iterators, nor log unconditionally,
    // since Write would call it again without end.
    for (auto& [id, sink] : state.sinks) sink(level, message);
}

bool Log::OpenFile(const std::string& path) {
    LogState& state = State();
    std::string error;
    if (!state.file.Open(path, error)) {
        Error("cannot open log file " + error);
        return false;
    }
    return true;
}

void Log::CloseFile() {
    State().file.Close();
}
void Log::FileHeader(std::string_view text) {
    LogState& state = State();
    if (!state.file.IsOpen()) return;
    state.line.assign(Timestamp().text).append(" === ").append(text).append(" ===\n");
    state.file.Append(state.line);
}
void Log::SetConsole(bool enabled) {
    State().console = enabled;
}
void Log::SetConsoleLevel(LogLevel lowest) {
    State().consoleLowest = lowest;
}
bool Log::ConsoleShows(LogLevel level) {
    const LogState& state = State();
    // The same conditions as in Write; the two must change together.
    return state.console && level >= state.consoleLowest && (level != LogLevel::Debug || state.debug);
}
void Log::SetDebug(bool enabled) {
    State().debug = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids count up from 1 and are not handed out again after a removal, so a spent id cannot
    // remove a later sink.
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds this object's address, which is why the class cannot be copied.
ScopedLogCapture::ScopedLogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view message) {
          text_ += Prefix(level);
          text_ += message;
          text_ += '\n';
      })) {}

// Runs before the members are destroyed, so no line can arrive for text that is already gone.
ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(id_);
}

}  // namespace engine
