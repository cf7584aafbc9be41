#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <vector>

namespace app {
namespace {

enum class Flag {
    Help,
    Version,
    Windowed,
    Fullscreen,
    Prefs,
    Log,
    Seed,
    Headless,
    Script,
    Shots,
    Frames,
    Events,
    AnalyticsSettings,
    CheckLevels,
    AdNetwork,
    RemoteConfig,
    Country,
};

struct FlagInfo {
    std::string_view name;
    Flag flag;
    std::string_view valueName;  // empty: takes no value
    std::string_view help;
    bool optionalValue = false;  // the value may be left out; the next argument counts unless it is a flag
};

constexpr FlagInfo kFlags[] = {
    {"--help", Flag::Help, "", "show this help and exit"},
    {"--version", Flag::Version, "", "print the version and exit"},
    {"--windowed", Flag::Windowed, "", "open in a window (the default)"},
    {"--fullscreen", Flag::Fullscreen, "", "open fullscreen (F11 or Alt+Enter toggles)"},
    {"--prefs", Flag::Prefs, "PATH", "preferences file (default: $XDG_DATA_HOME/pairlink/prefs.sqlite)"},
    {"--log", Flag::Log, "PATH", "also append the log to this file"},
    {"--seed", Flag::Seed, "N", "seed of the random generator, 0..4294967295 (default: the clock)"},
    {"--headless", Flag::Headless, "", "run without a window; alone, it plays the demo script"},
    {"--script", Flag::Script, "FILE", "play an automation script headless (implies --headless)"},
    {"--shots", Flag::Shots, "DIR", "folder for script screenshots with relative names (default: .)"},
    {"--frames", Flag::Frames, "N", "headless without a script: run N frames, then exit"},
    {"--events", Flag::Events, "PATH",
     "analytics events file, JSON lines (default: events.jsonl beside --prefs)"},
    {"--analytics-settings", Flag::AnalyticsSettings, "PATH",
     "remote settings of the analytics stand-in (JSON)"},
    {"--ad-network", Flag::AdNetwork, "PATH",
     "behaviour of the ad network stand-in (JSON; default: fills every format)"},
    {"--remote-config", Flag::RemoteConfig, "SOURCE",
     "remote configuration values: a JSON file or an http:// address"},
    {"--country", Flag::Country, "CC", "the player's country for the ad rules (default: from LC_ALL/LANG)"},
    {"--check-levels", Flag::CheckLevels, "PATH",
     "check assets/levels.json (or PATH), print every fault and exit: 0 clean, 1 faults, 2 unreadable", true},
};

const FlagInfo* FindFlag(std::string_view name) {
    for (const FlagInfo& info : kFlags)
        if (info.name == name) return &info;
    return nullptr;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

CommandLineResult Fail(std::string message) {
    CommandLineResult result;
    result.error = std::move(message);
    return result;
}

}  // namespace

CommandLineResult ParseCommandLine(std::span<const std::string_view> args) {
    CommandLineResult result;
    Options& o = result.options;
    bool windowGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const FlagInfo* info = FindFlag(name);
        if (info == nullptr) {
            if (!arg.starts_with("-")) return Fail("unexpected argument '" + std::string(arg) + "'");
            return Fail("unknown flag '" + std::string(name) + "' (see --help)");
        }
        const std::string flagName(info->name);
        std::string_view value;
        if (info->valueName.empty()) {
            if (inlineValue) return Fail(flagName + " takes no value");
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (info->optionalValue) {
            if (i + 1 < args.size() && !args[i + 1].starts_with("-")) value = args[++i];
        } else {
            if (i + 1 >= args.size())
                return Fail(flagName + " needs a value " + std::string(info->valueName));
            value = args[++i];
        }
        if (!info->valueName.empty() && value.empty() && (inlineValue || !info->optionalValue))
            return Fail(flagName + " needs a value " + std::string(info->valueName));

        switch (info->flag) {
            case Flag::Help:
                o.help = true;
                break;
            case Flag::Version:
                o.version = true;
                break;
            case Flag::Windowed:
            case Flag::Fullscreen: {
                WindowMode mode =
                    info->flag == Flag::Windowed ? WindowMode::Windowed : WindowMode::Fullscreen;
                if (windowGiven && o.window != mode)
                    return Fail("--windowed and --fullscreen exclude each other");
                windowGiven = true;
                o.window = mode;
                break;
            }
            case Flag::Prefs:
                o.prefsPath = value;
                break;
            case Flag::Log:
                o.logPath = value;
                break;
            case Flag::Seed: {
                uint32_t seed = 0;
                if (!ParseWhole(value, seed))
                    return Fail("--seed needs a whole number 0..4294967295, not '" + std::string(value) +
                                "'");
                o.seed = seed;
                break;
            }
            case Flag::Headless:
                o.headless = true;
                break;
            case Flag::Script:
                o.scriptPath = value;
                break;
            case Flag::Shots:
                o.shotsDir = value;
                break;
            case Flag::Frames: {
                int frames = 0;
                if (!ParseWhole(value, frames))
                    return Fail("--frames needs a whole number of frames, not '" + std::string(value) + "'");
                o.frames = frames;
                break;
            }
            case Flag::Events:
                o.eventsPath = value;
                break;
            case Flag::AnalyticsSettings:
                o.analyticsSettingsPath = value;
                break;
            case Flag::AdNetwork:
                o.adNetworkPath = value;
                break;
            case Flag::RemoteConfig:
                o.remoteConfig = value;
                break;
            case Flag::Country:
                o.country = value;
                break;
            case Flag::CheckLevels:
                o.checkLevels = true;
                o.checkLevelsPath = value;
                break;
        }
    }
    if (o.frames && !o.scriptPath.empty()) return Fail("--frames and --script exclude each other");
    if (o.frames || !o.scriptPath.empty()) o.headless = true;
    if (o.headless && o.window == WindowMode::Fullscreen)
        return Fail("--fullscreen makes no sense with --headless");
    result.ok = true;
    return result;
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(std::span<const std::string_view>(args));
}

std::string HelpText() {
    std::string text =
        "Usage: pairlink [flags]\n"
        "A picture-matching puzzle game. Without flags it opens a window; without a display it\n"
        "plays the headless demo.\n\nFlags:\n";
    for (const FlagInfo& info : kFlags) {
        std::string left = "  " + std::string(info.name);
        if (!info.valueName.empty())
            left += info.optionalValue ? " [" + std::string(info.valueName) + "]"
                                       : " " + std::string(info.valueName);
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        text += left + std::string(info.help) + "\n";
    }
    text +=
        "\nExit status: 0 done, 1 a run-time failure (e.g. an output file could not be written),\n"
        "2 a bad flag or a bad script line. Scripts: see docs/automation.md.\n"
        "With --seed the game clock also starts at a fixed moment, so that a headless run repeats exactly.\n";
    return text;
}

}  // namespace app
