/*
 * Checks how command-line arguments become Options or an error text, and how the help is laid out.
 * Most tests pass a plain list of arguments through Parse and look at the result's ok flag first,
 * then at the options or the message. The events path and the argv form, which has to skip the
 * program name, are tested on their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

namespace app {
namespace {

// Takes the arguments without a program name. The span only refers to the vector, which lives
// until the call returns.
CommandLineResult Parse(const std::vector<std::string_view>& args) {
    return ParseCommandLine(std::span<const std::string_view>(args));
}

TEST(CommandLineTest, NoArgumentsOpensAWindowWithDefaults) {
    CommandLineResult r = Parse({});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.window, WindowMode::Default);
    EXPECT_EQ(r.options.shotsDir, ".");
    // Seed and frame count are unset rather than zero, which keeps them apart from an explicit 0,
    // a valid value for --frames.
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.frames);
    EXPECT_TRUE(r.options.prefsPath.empty());
}

TEST(CommandLineTest, EveryFlagIsParsed) {
    // A value may follow its flag as the next argument or after an equals sign, as --log does
    // here. The seed is the largest 32-bit unsigned number; one more is refused in the table of
    // bad arguments.
    CommandLineResult r = Parse({"--windowed", "--prefs", "/tmp/p.sqlite", "--log=/tmp/l.txt", "--seed",
                                 "4294967295", "--script", "s.script", "--shots", "out"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.window, WindowMode::Windowed);
    EXPECT_EQ(r.options.prefsPath, "/tmp/p.sqlite");
    EXPECT_EQ(r.options.logPath, "/tmp/l.txt");
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.scriptPath, "s.script");
    EXPECT_EQ(r.options.shotsDir, "out");
    EXPECT_TRUE(r.options.headless) << "a script always runs headless";

    r = Parse({"--frames", "120", "--fullscreen"});
    EXPECT_FALSE(r.ok) << "fullscreen with the implied headless run is contradictory";
    // Zero frames is a real request: it is stored as 0 and still implies a headless run.
    r = Parse({"--frames", "0"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_TRUE(r.options.headless);
    r = Parse({"--fullscreen"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.window, WindowMode::Fullscreen);
    r = Parse({"--help", "--version", "--headless"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.help && r.options.version && r.options.headless);
}

TEST(CommandLineTest, SessionServicesAndTheLevelCheck) {
    CommandLineResult r =
        Parse({"--events", "/tmp/e.jsonl", "--analytics-settings=/tmp/a.json", "--ad-network", "n.json",
               "--remote-config", "http://127.0.0.1:9/c", "--country", "tr"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.eventsPath, "/tmp/e.jsonl");
    EXPECT_EQ(r.options.analyticsSettingsPath, "/tmp/a.json");
    EXPECT_EQ(r.options.adNetworkPath, "n.json");
    EXPECT_EQ(r.options.remoteConfig, "http://127.0.0.1:9/c");
    EXPECT_EQ(r.options.country, "tr");
    EXPECT_FALSE(r.options.checkLevels);
    EXPECT_TRUE(r.options.scene.empty());
    EXPECT_EQ(Parse({"--scene", "Poker"}).options.scene, "Poker");
    EXPECT_EQ(Parse({"--language", "pt-BR"}).options.language, "pt-BR");

    // The table's path may be left out; a flag after it is not taken for the path.
    struct CheckCase {
        // The arguments are string literals, so the views stay valid after the table is built.
        std::vector<std::string_view> args;
        std::string_view path;
    };
    const CheckCase checks[] = {{{"--check-levels"}, ""},
                                {{"--check-levels", "t.json"}, "t.json"},
                                {{"--check-levels=t.json"}, "t.json"},
                                {{"--check-levels", "--seed", "3"}, ""}};
    for (const CheckCase& c : checks) {
        r = Parse(c.args);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.options.checkLevels);
        EXPECT_EQ(r.options.checkLevelsPath, c.path);
    }
    // The path may be left out, but an equals sign with nothing after it is an error.
    EXPECT_FALSE(Parse({"--check-levels="}).ok);
}

// By default the last part of the preferences path is replaced: /data/pairlink/prefs.sqlite gives
// /data/pairlink/events.jsonl. A path set in the options wins, whatever the preferences path is.
TEST(CommandLineTest, EventsFileDefaultsBesideThePreferences) {
    Options o;
    EXPECT_EQ(EventsPath(o, "/data/pairlink/prefs.sqlite"), "/data/pairlink/events.jsonl");
    o.eventsPath = "/tmp/mine.jsonl";
    EXPECT_EQ(EventsPath(o, "/data/pairlink/prefs.sqlite"), "/tmp/mine.jsonl");
}

struct BadCase {
    std::vector<std::string_view> args;
    std::string_view expected;  // part of the message: names the flag
};

TEST(CommandLineTest, BadArgumentsNameTheFlag) {
    // The expected texts also fix how arguments are told apart. In "--seed -1" the -1 is taken as
    // the value and refused as a number, instead of being reported as an unknown flag, and for
    // "--bogus=3" the message names the flag without its value.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--bogus=3"}, "unknown flag '--bogus'"},
        {{"-x"}, "unknown flag '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--prefs"}, "--prefs needs a value PATH"},
        {{"--log"}, "--log needs a value PATH"},
        {{"--script"}, "--script needs a value FILE"},
        {{"--shots="}, "--shots needs a value DIR"},
        {{"--seed"}, "--seed needs a value N"},
        {{"--seed", "abc"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen"},
        {{"--frames", "5", "--script", "a"}, "--frames and --script"},
        {{"--events"}, "--events needs a value PATH"},
        {{"--ad-network"}, "--ad-network needs a value PATH"},
        {{"--scene", "Main"}, "--scene: no scene 'Main' to start in (Launch, Poker, Garage)"},
        {{"--language", "pt"}, "--language: no language 'pt' (en, es, pt-BR, fr, de, it, ru, tr)"},
        {{"--scene"}, "--scene needs a value NAME"},
        {{"--scene", "Poker", "--headless"}, "--scene Poker --headless needs --script FILE or --frames N"},
    };
    for (const BadCase& c : cases) {
        CommandLineResult r = Parse(c.args);
        // The cases have no names, so the arguments are joined to show which one failed.
        std::string joined;
        for (auto a : c.args) joined += std::string(a) + " ";
        EXPECT_FALSE(r.ok) << joined;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << joined << "-> " << r.error;
    }
}

TEST(CommandLineTest, HelpListsEveryFlag) {
    const std::string help = HelpText();
    // This list is kept by hand, so a new flag has to be added here to be covered.
    for (const char* flag :
         {"--help",    "--version",  "--windowed",           "--fullscreen", "--prefs",
          "--log",     "--seed",     "--headless",           "--script",     "--shots",
          "--frames",  "--events",   "--analytics-settings", "--ad-network", "--remote-config",
          "--country", "--language", "--social-sdk",         "--assets",     "--check-levels",
          "--scene"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

// Every flag's help text starts in the same column, however long the flag and its value are.
TEST(CommandLineTest, HelpTextsStartInOneColumn) {
    std::istringstream lines(HelpText());
    std::string line;
    std::set<size_t> columns;
    while (std::getline(lines, line)) {
        if (!line.starts_with("  --")) continue;
        // The search starts at 2 to skip the indentation, and looks for two spaces because a
        // single one separates a flag from its value. In "  --seed N   Text" the gap is at 10 and
        // the text starts at column 13. A flag that leaves no such gap before its text fails the
        // ASSERT.
        const size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        columns.insert(line.find_first_not_of(' ', gap));
    }
    // The set keeps distinct columns, so exactly one means that the texts line up; it would be
    // empty, and fail, if no flag lines were found.
    EXPECT_EQ(columns.size(), 1u) << HelpText();
}

TEST(CommandLineTest, ArgvSkipsTheProgramName) {
    const char* argv[] = {"pairlink", "--seed", "7"};
    // The count of 3 includes the program name, which would otherwise be refused as an unexpected
    // argument.
    CommandLineResult r = ParseCommandLine(3, argv);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.seed, 7u);
}

}  // namespace
}  // namespace app
