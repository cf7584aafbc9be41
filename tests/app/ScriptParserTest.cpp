/*
 * Feeds script text to ParseScript, and files to LoadScript, then compares the commands that come
 * out, or the exact error text, with what a script writer should get. Good scripts go through
 * ParseOk, which returns the commands for field-by-field checks. Bad lines come from a table and
 * are each set between two good ones, so that the reported line number is tested along with the
 * message. The file tests write their own scripts in the temporary folder and remove them at the
 * end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/automation/ScriptParser.h"

namespace app {
namespace {

// A failed parse is recorded without ending the test, and the script is returned all the same, so
// callers that index into the commands assert their count first.
Script ParseOk(std::string_view text) {
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(text, "t.script", script, error)) << error;
    return script;
}

// Fifteen lines give thirteen commands, because the opening comment and the blank line yield none.
// The odd spacing is deliberate: the tap line starts with a tab and a space and ends in a carriage
// return, and none of these may end up in its numbers.
TEST(ScriptParserTest, EveryCommandWithCommentsAndBlankLines) {
    Script s = ParseOk(
        "# a session\n"
        "\n"
        "wait 3\n"
        "wait 0.5s   # half a second\n"
        "down 10 20\n"
        "move 30.5 -4\n"
        "up @/Canvas/Button\n"
        "\t tap 360 640\r\n"
        "drag 1 2 3 4\n"
        "drag @/A @/B/C 12\n"
        "drag 5 6 @/D\n"
        "shot out/one.png\n"
        "dump tree.json\n"
        "prefs prefs.json\n"
        "quit\n");
    ASSERT_EQ(s.commands.size(), 13u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CommandKind::WaitFrames);
    EXPECT_EQ(c[0].frames, 3);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, CommandKind::WaitSeconds);
    EXPECT_FLOAT_EQ(c[1].seconds, 0.5f);
    EXPECT_EQ(c[2].kind, CommandKind::Down);
    EXPECT_EQ(c[2].from.position, (engine::Vec2{10, 20}));
    EXPECT_EQ(c[3].kind, CommandKind::Move);
    EXPECT_EQ(c[3].from.position, (engine::Vec2{30.5f, -4}));
    EXPECT_EQ(c[4].kind, CommandKind::Up);
    EXPECT_EQ(c[4].from.objectPath, "/Canvas/Button");
    EXPECT_EQ(c[5].kind, CommandKind::Tap);
    EXPECT_EQ(c[5].from.position, (engine::Vec2{360, 640}));
    EXPECT_FALSE(c[5].from.IsObject());
    EXPECT_EQ(c[6].kind, CommandKind::Drag);
    EXPECT_EQ(c[6].from.position, (engine::Vec2{1, 2}));
    EXPECT_EQ(c[6].to.position, (engine::Vec2{3, 4}));
    // This drag gives no move count, so the default applies; the next one ends in 12 and overrides
    // it.
    EXPECT_EQ(c[6].frames, kDefaultDragMoves);
    EXPECT_EQ(c[7].from.objectPath, "/A");
    EXPECT_EQ(c[7].to.objectPath, "/B/C");
    EXPECT_EQ(c[7].frames, 12);
    EXPECT_EQ(c[8].from.position, (engine::Vec2{5, 6}));
    EXPECT_EQ(c[8].to.objectPath, "/D");
    EXPECT_EQ(c[9].kind, CommandKind::Shot);
    EXPECT_EQ(c[9].file, "out/one.png");
    EXPECT_EQ(c[10].kind, CommandKind::Dump);
    EXPECT_EQ(c[10].file, "tree.json");
    EXPECT_EQ(c[11].kind, CommandKind::Prefs);
    EXPECT_EQ(c[11].file, "prefs.json");
    EXPECT_EQ(c[12].kind, CommandKind::Quit);
    EXPECT_EQ(c[12].line, 15);
}

TEST(ScriptParserTest, SceneNamesTheSceneToOpen) {
    Script s = ParseOk("scene Poker\n");
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].kind, CommandKind::Scene);
    EXPECT_EQ(s.commands[0].scene, "Poker");
}

// Quotes keep the space in "Select (1)" from splitting the path. In the drag, the 4 after the
// closing quote must still be read as the move count.
TEST(ScriptParserTest, QuotedPathsMayHoldSpaces) {
    Script s = ParseOk(
        "tap @\"/Canvas/Box/Select (1)\"\n"
        "drag @/A @\"/B/Select (2)\" 4\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].from.objectPath, "/Canvas/Box/Select (1)");
    EXPECT_EQ(s.commands[1].from.objectPath, "/A");
    EXPECT_EQ(s.commands[1].to.objectPath, "/B/Select (2)");
    EXPECT_EQ(s.commands[1].frames, 4);
}

TEST(ScriptParserTest, KeyNamesAKey) {
    Script s = ParseOk("key Escape\nkey F1\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, CommandKind::Key);
    // Escape and Back are two script names for keys, and Escape yields Key::Back.
    EXPECT_EQ(s.commands[0].key, engine::Key::Back);
    EXPECT_EQ(s.commands[1].key, engine::Key::F1);
}

TEST(ScriptParserTest, EmptyScriptHasNoCommands) {
    EXPECT_TRUE(ParseOk("").commands.empty());
    EXPECT_TRUE(ParseOk("# only\n\n   \n").commands.empty());
}

// Both views point at string literals, which outlive the table.
struct BadLine {
    std::string_view line;
    std::string_view message;  // everything after "script t.script:2: "
};

// The whole message is compared, so rewording one in the parser means changing its row here.
// Command names are case-sensitive: "Tap" is unknown although "tap" is a command.
TEST(ScriptParserTest, BadLinesNameFileLineAndFault) {
    // The ending of a wait decides which fault is named: "abcs" ends in s and is judged as
    // seconds, while "x" and "1.5" are judged as frame counts.
    const BadLine cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"wait", "wait needs a frame count (wait 10) or seconds (wait 0.5s)"},
        {"wait x", "wait: 'x' is not a whole number of frames (for seconds write 0.5s)"},
        {"wait 1.5", "wait: '1.5' is not a whole number of frames (for seconds write 0.5s)"},
        {"wait -2", "wait: '-2' is not a whole number of frames (for seconds write 0.5s)"},
        {"wait -1s", "wait: '-1s' is not a number of seconds like 0.5s"},
        {"wait abcs", "wait: 'abcs' is not a number of seconds like 0.5s"},
        {"wait 2 3", "wait: unexpected '3' after the wait"},
        {"tap", "tap needs a point: X Y or @/path"},
        {"tap 10", "tap: a point needs both X and Y (or @/path)"},
        {"down ten 20", "down: 'ten' is not a number"},
        {"move 1 nan", "move: 'nan' is not a number"},
        {"up 1 2 3", "up: unexpected '3' after the point"},
        {"tap @Canvas", "tap: '@Canvas' is not an object path (write @/Canvas/Name)"},
        {"tap @/", "tap: '@/' is not an object path (write @/Canvas/Name)"},
        {"tap @/A/", "tap: '@/A/' is not an object path (write @/Canvas/Name)"},
        {"tap @/A 5", "tap: unexpected '5' after the point"},
        {"tap @\"/A (1)", "tap: @\"/A (1) has no closing quote"},
        {"tap @\"A b\"", "tap: 'A b' is not an object path (write @\"/Canvas/Name\")"},
        {"drag", "drag needs two points: X1 Y1 X2 Y2 or @/path, then an optional move count"},
        {"drag 1 2", "drag needs a second point to release at"},
        {"drag 1 2 3", "drag: a point needs both X and Y (or @/path)"},
        {"drag @/A @/B 0", "drag: move count '0' is not a whole number of at least 1"},
        {"drag @/A @/B 2.5", "drag: move count '2.5' is not a whole number of at least 1"},
        {"drag 1 2 3 4 5 6", "drag: unexpected '6' after the move count"},
        {"shot", "shot needs a file name"},
        {"shot a.jpg", "shot: 'a.jpg' must end in .png"},
        {"dump", "dump needs a file name"},
        {"prefs a.json b.json", "prefs: unexpected 'b.json' after the file name"},
        {"quit now", "quit: unexpected 'now' after quit"},
        {"scene", "scene needs a name: Poker, Garage"},
        {"scene Main", "scene: 'Main' cannot be opened from a script (Poker, Garage)"},
        {"scene Poker now", "scene: unexpected 'now' after the scene name"},
        {"key", "key needs a key name: Escape, Back, F1, F11, Left, Right, Up, Down, Return, Space, Tab"},
        {"key Esc",
         "key: 'Esc' is not a key (one of Escape, Back, F1, F11, Left, Right, Up, Down, Return, Space, Tab)"},
        {"key F1 F1", "key: unexpected 'F1' after the key name"},
    };
    for (const BadLine& c : cases) {
        Script script;
        std::string error;
        const std::string text = "wait 1\n" + std::string(c.line) + "\nquit\n";
        EXPECT_FALSE(ParseScript(text, "t.script", script, error)) << c.line;
        EXPECT_EQ(error, "script t.script:2: " + std::string(c.message)) << c.line;
    }
}

TEST(ScriptParserTest, LoadScriptReadsAFileAndNamesAMissingOne) {
    // The process id keeps test processes that run at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("parser-" + std::to_string(::getpid()) + ".script");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadScript opens it.
    std::ofstream(path) << "tap 1 2\nbad\n";
    Script script;
    std::string error;
    EXPECT_FALSE(LoadScript(path.string(), script, error));
    EXPECT_EQ(error, "script " + path.string() + ":2: unknown command 'bad'");
    std::ofstream(path) << "tap 1 2\n";
    EXPECT_TRUE(LoadScript(path.string(), script, error)) << error;
    // The same script object took part in the failed load above, so a count of 1 also shows that
    // nothing from that load is left in it.
    EXPECT_EQ(script.commands.size(), 1u);
    std::filesystem::remove(path);

    // With no text to read there is no line to blame, so the error names the file alone.
    EXPECT_FALSE(LoadScript("/nonexistent/x.script", script, error));
    EXPECT_EQ(error, "script /nonexistent/x.script: cannot be read");
}

TEST(ScriptParserTest, AScriptMustBeARegularFileOfSaneSize) {
    const auto big =
        std::filesystem::temp_directory_path() / ("parser-big-" + std::to_string(::getpid()) + ".script");
    {
        // The stream lives in its own block so that the file is closed and complete before
        // file_size is asked for its length below.
        std::ofstream out(big);
        // With its newline each line is 1024 bytes, and it is a comment, so size is the only thing
        // wrong with the file.
        const std::string line(1023, '#');
        // Because of the <=, the file always ends up past the limit: were the limit 4096, the loop
        // would run for 0, 1024, 2048, 3072 and 4096 and write 5120 bytes.
        for (size_t written = 0; written <= kMaxScriptBytes; written += 1024) out << line << '\n';
    }
    // /dev/zero never reaches an end, so the kind of file has to be checked before its content is
    // read.
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {"/dev/zero", "script /dev/zero: not a regular file (a character device)"},
        {std::filesystem::temp_directory_path().string(),
         "script " + std::filesystem::temp_directory_path().string() + ": not a regular file (a folder)"},
        {big.string(), "script " + big.string() + ": " + std::to_string(std::filesystem::file_size(big)) +
                           " bytes, more than the " + std::to_string(kMaxScriptBytes) + " it may have"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(LoadScript(c.path, script, error));
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove(big);
}

}  // namespace
}  // namespace app
