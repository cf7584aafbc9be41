#pragma once
// The pairlink command line: flags parsed into a plain options struct, and the help text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

enum class WindowMode { Default, Windowed, Fullscreen };

struct Options {
    bool help = false;
    bool version = false;
    WindowMode window = WindowMode::Default;
    std::string prefsPath;  // empty: the default store path
    std::string logPath;    // empty: console only
    std::optional<uint32_t> seed;
    bool headless = false;  // also set by --script and --frames
    std::string scriptPath;
    std::string shotsDir = ".";
    std::optional<int> frames;
    std::string eventsPath;             // empty: events.jsonl beside the preferences file
    std::string analyticsSettingsPath;  // empty: the analytics' remote settings never arrive
    std::string adNetworkPath;          // the ad mediation stand-in's behaviour; empty: its defaults
    std::string remoteConfig;           // the remote configuration's source: a JSON file or http:// address
    std::string country;                // overrides the locale's country; empty: the locale's
    std::string language;               // the language of this run; empty: the player's pick or the system's
    std::string socialSdkPath;          // the social network SDK stand-in's behaviour; empty: its defaults
    std::string assetsDir;              // the game's data folder; empty: the one this build was made with
    bool checkLevels = false;           // check a level table and exit
    std::string checkLevelsPath;        // empty: the built-in assets/levels.json
    std::string scene;                  // the scene to open first; empty: the start-up scene
    bool verbose = false;               // every log line on the terminal and debug lines in the log file too
    std::string arguments;              // the arguments as given, for the log's run header
};

struct CommandLineResult {
    bool ok = false;
    Options options;
    std::string error;  // names the flag at fault
};

// Parses the arguments after the program name.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args);
// Convenience over main()'s argc/argv (skips argv[0]).
CommandLineResult ParseCommandLine(int argc, const char* const* argv);
// The text --help prints: every flag with a line of explanation.
std::string HelpText();
// Exit status for usage errors and bad scripts.
inline constexpr int kUsageExit = 2;
// Exit status of --check-levels when the table has faults (an unreadable file gives kUsageExit).
inline constexpr int kLevelFaultsExit = 1;

}  // namespace app
