/*
 * Turns the arguments into Options in one pass from left to right: an argument is split at its
 * first '=', looked up in kFlags, given its value by TakeValue and applied by its row's function,
 * which writes through ParseState into the result being built. Each of these steps reports a fault
 * as a text, empty when all is well, and the first fault ends the parse. Rules between flags wait
 * until the last argument is read, so the flags may come in any order. HelpText prints from the
 * same table.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "app/Scenes.h"
#include "engine/text/Languages.h"

namespace app {
namespace {

// What applying the flags so far has set, beyond the options themselves.
struct ParseState {
    // Refers to the options inside the result under construction, so the state must not outlive
    // that result.
    Options& options;
    // Tells a mode set by a flag from the untouched default, which differs from both modes and
    // would otherwise look like a conflict.
    bool windowGiven = false;
};

// Applies one flag with its value (empty for a flag without one); returns the fault, or "" when it fits.
using ApplyFlag = std::string (*)(ParseState& state, std::string_view value);

struct FlagInfo {
    std::string_view name;
    std::string_view valueName;  // empty: takes no value
    std::string_view help;
    ApplyFlag apply;
    bool optionalValue = false;  // the value may be left out; the next argument counts unless it is a flag
};

// Succeeds only when the whole text is a number that fits T; an empty text fails.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    // from_chars would take a minus sign for a signed T, so "-5" is turned away here and --frames
    // cannot become negative.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12x" parses without an error but stops at the x, while 4294967296 is
    // all digits yet out of range for a uint32_t.
    return ec == std::errc{} && end == text.data() + text.size();
}

// The common apply steps: a flag that switches an option on, a flag whose value is the option.
template <bool Options::*option>
std::string SetFlag(ParseState& state, std::string_view /*value*/) {
    // The member pointer is a template argument, so each instantiation is a plain function that
    // fits ApplyFlag.
    state.options.*option = true;
    return {};
}
// Copies the text into the option, so the options do not depend on the argument strings
// afterwards. When a flag is repeated, the last value wins.
template <std::string Options::*option>
std::string SetText(ParseState& state, std::string_view value) {
    state.options.*option = value;
    return {};
}

// Repeating the same flag is harmless; only the other mode after the first is a fault.
std::string SetWindow(ParseState& state, WindowMode mode) {
    if (state.windowGiven && state.options.window != mode)
        return "--windowed and --fullscreen exclude each other";
    state.windowGiven = true;
    state.options.window = mode;
    return {};
}

// Stored as an optional, so --seed 0 is a seed of its own and not the same as giving none.
std::string SetSeed(ParseState& state, std::string_view value) {
    uint32_t seed = 0;
    if (!ParseWhole(value, seed))
        return "--seed needs a whole number 0..4294967295, not '" + std::string(value) + "'";
    state.options.seed = seed;
    return {};
}

std::string SetFrames(ParseState& state, std::string_view value) {
    int frames = 0;
    if (!ParseWhole(value, frames))
        return "--frames needs a whole number of frames, not '" + std::string(value) + "'";
    // 0 passes too, and still counts as given in CheckCombination, which asks whether the optional
    // is set and not for its value.
    state.options.frames = frames;
    return {};
}

// Checked while parsing, so a wrong name ends with a message listing the possible scenes and the
// option keeps only names that IsStartScene accepts.
std::string SetScene(ParseState& state, std::string_view value) {
    if (!IsStartScene(value))
        return "--scene: no scene '" + std::string(value) + "' to start in (" + StartSceneNames() + ")";
    state.options.scene = value;
    return {};
}

std::string SetLanguage(ParseState& state, std::string_view value) {
    if (!engine::IsLanguageCode(value))
        return "--language: no language '" + std::string(value) + "' (" + engine::LanguageCodeList() + ")";
    state.options.language = value;
    return {};
}

// One row a flag: its name, value, help line and what it sets. A new flag is a new row.
constexpr FlagInfo kFlags[] = {
    {"--help", "", "show this help and exit", SetFlag<&Options::help>},
    {"--version", "", "print the version and exit", SetFlag<&Options::version>},
    {"--windowed", "", "open in a window (the default)",
     [](ParseState& s, std::string_view) { return SetWindow(s, WindowMode::Windowed); }},
    {"--fullscreen", "", "open fullscreen (F11 or Alt+Enter toggles)",
     [](ParseState& s, std::string_view) { return SetWindow(s, WindowMode::Fullscreen); }},
    {"--prefs", "PATH", "preferences file (default: $XDG_DATA_HOME/pairlink/prefs.sqlite)",
     SetText<&Options::prefsPath>},
    {"--log", "PATH", "also append the log to this file, every line with its time",
     SetText<&Options::logPath>},
    {"--verbose", "",
     "every log line on the terminal, debug lines too (also in --log's file; default: warnings and errors)",
     SetFlag<&Options::verbose>},
    {"--seed", "N", "seed of the random generator, 0..4294967295 (default: the clock)", SetSeed},
    {"--headless", "", "run without a window; alone, it plays the demo script", SetFlag<&Options::headless>},
    {"--script", "FILE", "play an automation script headless (implies --headless)",
     SetText<&Options::scriptPath>},
    {"--shots", "DIR", "folder for script screenshots with relative names (default: .)",
     SetText<&Options::shotsDir>},
    {"--frames", "N", "headless without a script: run N frames, then exit", SetFrames},
    {"--events", "PATH", "analytics events file, JSON lines (default: events.jsonl beside --prefs)",
     SetText<&Options::eventsPath>},
    {"--analytics-settings", "PATH", "remote settings of the analytics stand-in (JSON)",
     SetText<&Options::analyticsSettingsPath>},
    {"--ad-network", "PATH", "behaviour of the ad network stand-in (JSON; default: fills every format)",
     SetText<&Options::adNetworkPath>},
    {"--remote-config", "SOURCE", "remote configuration values: a JSON file or an http:// address",
     SetText<&Options::remoteConfig>},
    {"--country", "CC", "the player's country for the ad rules (default: from LC_ALL/LANG)",
     SetText<&Options::country>},
    {"--language", "CODE",
     "play this run in a language: en, es, pt-BR, fr, de, it, ru or tr (default: the one picked in "
     "settings, else LC_ALL/LC_MESSAGES/LANG)",
     SetLanguage},
    {"--social-sdk", "PATH",
     "behaviour of the social network SDK stand-in (JSON; default: starts after 0.3 s)",
     SetText<&Options::socialSdkPath>},
    {"--assets", "DIR", "game data to play with (default: ../share/pairlink/assets beside the program)",
     SetText<&Options::assetsDir>},
    {"--scene", "NAME",
     "open this scene first: Poker, the card game; Garage, the yard (default: the start-up scene)", SetScene},
    {"--check-levels", "PATH",
     "check assets/levels.json (or PATH), print every fault and exit: 0 clean, 1 faults, 2 unreadable",
     [](ParseState& s, std::string_view value) {
         // The switch is kept apart from the path because the path may be left out: an empty path
         // then means the built-in table, not that no check was asked for.
         s.options.checkLevels = true;
         s.options.checkLevelsPath = value;
         return std::string();
     },
     true},
};

// Names must match exactly, with no abbreviations. The pointer leads into the static table and so
// stays valid; nullptr means an unknown flag.
const FlagInfo* FindFlag(std::string_view name) {
    for (const FlagInfo& info : kFlags)
        if (info.name == name) return &info;
    return nullptr;
}

// Takes the flag's value from "--flag=value" or the next argument (moving `next` past it); returns the
// fault, or "" when the value is as the flag wants it.
std::string TakeValue(const FlagInfo& info, std::optional<std::string_view> inlineValue,
                      std::span<const std::string_view> args, size_t& next, std::string_view& value) {
    const std::string flagName(info.name);
    // Tests whether there was an '=' at all, so even "--help=" with nothing after it is refused.
    if (info.valueName.empty()) return inlineValue ? flagName + " takes no value" : std::string();
    if (inlineValue) {
        value = *inlineValue;
    } else if (info.optionalValue) {
        // In "--check-levels --verbose" the second flag is left for the main loop and the value
        // stays empty. A path that starts with a dash can still be given after '='.
        if (next < args.size() && !args[next].starts_with("-")) value = args[next++];
    } else {
        if (next >= args.size()) return flagName + " needs a value " + std::string(info.valueName);
        // A required value is taken as it stands, dash or not: "--seed -5" hands "-5" to SetSeed,
        // which refuses it.
        value = args[next++];
    }
    // An empty value passes only when an optional one was left out or was an empty next argument;
    // "--prefs=" and "--check-levels=" are both faults.
    if (value.empty() && (inlineValue || !info.optionalValue))
        return flagName + " needs a value " + std::string(info.valueName);
    return {};
}

// Rules between flags, once all are read.
std::string CheckCombination(Options& o) {
    if (o.frames && !o.scriptPath.empty()) return "--frames and --script exclude each other";
    // Comes before the fullscreen rule, so that "--script FILE --fullscreen" is refused just like
    // an explicit --headless. This is why the options are taken by a non-const reference.
    if (o.frames || !o.scriptPath.empty()) o.headless = true;
    if (o.headless && o.window == WindowMode::Fullscreen)
        return "--fullscreen makes no sense with --headless";
    // The demo plays levels from the start-up scene; another scene without a window needs its own steps.
    if (o.headless && !o.frames && o.scriptPath.empty() && IsOpenableScene(o.scene))
        return "--scene " + o.scene +
               " --headless needs --script FILE or --frames N (the demo plays the levels)";
    return {};
}

// Starts from a fresh result, so after a fault the caller gets default options and none of the
// flags read so far.
CommandLineResult Fail(std::string message) {
    CommandLineResult result;
    result.error = std::move(message);
    return result;
}

}  // namespace

CommandLineResult ParseCommandLine(std::span<const std::string_view> args) {
    CommandLineResult result;
    ParseState state{result.options};
    for (std::string_view arg : args) {
        // The arguments are joined before any is parsed, with single spaces and no quoting, so one
        // that contains a space looks like two.
        if (!result.options.arguments.empty()) result.options.arguments += ' ';
        result.options.arguments += arg;
    }
    // No increment here: reading the argument moves i, and TakeValue moves it again when it uses
    // the next one. With "--seed 7 --headless", i goes from 0 to 1, to 2 past the 7, then to 3.
    for (size_t i = 0; i < args.size();) {
        const std::string_view arg = args[i++];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so a value may contain more of them. An argument without the
        // leading "--" stays whole.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const FlagInfo* info = FindFlag(name);
        if (info == nullptr) {
            // Text without a dash is no flag at all, often a stray value, and gets its own
            // message.
            if (!arg.starts_with("-")) return Fail("unexpected argument '" + std::string(arg) + "'");
            return Fail("unknown flag '" + std::string(name) + "' (see --help)");
        }
        std::string_view value;
        if (std::string fault = TakeValue(*info, inlineValue, args, i, value); !fault.empty())
            return Fail(std::move(fault));
        if (std::string fault = info->apply(state, value); !fault.empty()) return Fail(std::move(fault));
    }
    if (std::string fault = CheckCombination(result.options); !fault.empty()) return Fail(std::move(fault));
    result.ok = true;
    return result;
}

// Views are enough here, since the apply steps copy what they keep. With an argc of 0 or 1 the
// list is empty and every option keeps its default.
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
    // The help texts start in one column, two spaces past the widest flag with its value.
    const auto flagWithValue = [](const FlagInfo& info) {
        std::string left = "  " + std::string(info.name);
        if (!info.valueName.empty())
            left += info.optionalValue ? " [" + std::string(info.valueName) + "]"
                                       : " " + std::string(info.valueName);
        return left;
    };
    // Two passes, because the column must be known before the first line is written. "
    // --analytics-settings PATH" is the widest at 27 characters, so the help starts after 29.
    size_t column = 0;
    for (const FlagInfo& info : kFlags) column = std::max(column, flagWithValue(info).size() + 2);
    for (const FlagInfo& info : kFlags) {
        std::string left = flagWithValue(info);
        // Pads with spaces; the column is wider than every left part, so nothing is cut off.
        left.resize(column, ' ');
        text += left + std::string(info.help) + "\n";
    }
    text +=
        "\nExit status: 0 done, 1 a run-time failure (e.g. an output file could not be written),\n"
        "2 a bad flag or a bad script line. Scripts: see docs/automation.md.\n"
        "With --seed the game clock also starts at a fixed moment, so that a headless run repeats exactly.\n";
    return text;
}

}  // namespace app
