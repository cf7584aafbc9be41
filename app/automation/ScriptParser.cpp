/*
 * Turns script text into a list of commands, or into one message that names the file and line of
 * the first fault. ParseScript walks the text line by line, Tokens cuts a line into words, and
 * LineParser looks up the first word and checks the arguments that command takes. Faults travel
 * upwards as strings, where an empty one means success. LoadScript puts a size-limited file read
 * in front of the same path. A bad line anywhere yields no commands at all.
 */
#include "app/automation/ScriptParser.h"

#include "engine/core/Files.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/Scenes.h"

namespace app {
namespace {

struct CommandName {
    std::string_view word;
    CommandKind kind;
};

// WaitSeconds is chosen by the argument, not the word.
constexpr CommandName kCommands[] = {
    {"wait", CommandKind::WaitFrames}, {"down", CommandKind::Down},     {"move", CommandKind::Move},
    {"up", CommandKind::Up},           {"tap", CommandKind::Tap},       {"drag", CommandKind::Drag},
    {"key", CommandKind::Key},         {"shot", CommandKind::Shot},     {"dump", CommandKind::Dump},
    {"prefs", CommandKind::Prefs},     {"send", CommandKind::Send},     {"quit", CommandKind::Quit},
    {"scene", CommandKind::Scene},     {"monkey", CommandKind::Monkey},
};

// Splits at whitespace after cutting the line at the first '#', which ends the line even inside a
// quoted path. The tokens are views into the caller's text, so that text must outlive them.
std::vector<std::string_view> Tokens(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        if (line.substr(i).starts_with("@\"")) {
            // @"/path with spaces": the token runs to the closing quote (or the end of the line).
            size_t close = line.find('"', i + 2);
            // The closing quote stays in the token, so ParsePoint can tell a closed path from an
            // open one. Characters right behind the quote start a token of their own: @"/A B"5
            // gives @"/A B" and 5.
            i = close == std::string_view::npos ? line.size() : close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        }
        // Trailing whitespace leaves i equal to start, and the check keeps that from adding an
        // empty token.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.starts_with('+')) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole token must be used up, so 1.5x fails although from_chars reads 1.5 from it. The
    // isfinite test is needed because from_chars also accepts inf and nan.
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

// Accepts plain digits only; even -0 is refused. A number too large for int, such as 3000000000,
// comes back from from_chars as an error and fails here instead of wrapping.
bool ParseCount(std::string_view text, int& out) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Parses one line's tokens into a command; returns the fault, empty when the line is good.
class LineParser {
public:
    // Reads tokens[0] at once, so the list must not be empty. Both arguments are kept as
    // references and have to outlive the parser.
    LineParser(const std::vector<std::string_view>& tokens, ScriptCommand& command)
        : tokens_(tokens), command_(command), word_(tokens[0]) {}

    std::string Parse() {
        const CommandName* name = nullptr;
        for (const CommandName& c : kCommands)
            if (c.word == word_) name = &c;
        if (name == nullptr) return "unknown command '" + word_ + "'";
        // Set before the argument parsers run: ParseFile reads the kind to check the file ending,
        // and ParseWait may replace it.
        command_.kind = name->kind;
        switch (name->kind) {
            case CommandKind::WaitFrames:
                return ParseWait();
            case CommandKind::Down:
            case CommandKind::Move:
            case CommandKind::Up:
            case CommandKind::Tap: {
                if (tokens_.size() < 2) return word_ + " needs a point: X Y or @/path";
                size_t next = 1;
                if (std::string fault = ParsePoint(next, command_.from); !fault.empty()) return fault;
                // ParsePoint has moved next past the one or two tokens it used, so for "tap 10 20
                // 30" next is 3 and the fault names 30.
                return ExpectEnd(next, "the point");
            }
            case CommandKind::Drag:
                return ParseDrag();
            case CommandKind::Key:
                return ParseKey();
            case CommandKind::Shot:
            case CommandKind::Dump:
            case CommandKind::Prefs:
                return ParseFile();
            case CommandKind::Send:
                if (tokens_.size() < 2) return "send needs an event type (send EventName.Test)";
                command_.text = std::string(tokens_[1]);
                return ExpectEnd(2, "the event type");
            case CommandKind::Quit:
                return ExpectEnd(1, "quit");
            case CommandKind::Scene:
                return ParseScene();
            case CommandKind::Monkey:
                return ParseMonkey();
            // No word in the table maps to this kind, since ParseWait sets it; the case keeps the
            // switch complete.
            case CommandKind::WaitSeconds:
                break;
        }
        return {};
    }

private:
    std::string ParseWait() {
        if (tokens_.size() < 2) return "wait needs a frame count (wait 10) or seconds (wait 0.5s)";
        std::string_view arg = tokens_[1];
        // A trailing s selects seconds: 0.5s is parsed as 0.5, while 10 is a frame count. The size
        // test sends a lone "s" to ParseCount, which rejects it.
        if (arg.size() > 1 && arg.back() == 's') {
            float seconds = 0.f;
            // ParseFloat lets a minus sign through, so negative waits have to be refused here.
            if (!ParseFloat(arg.substr(0, arg.size() - 1), seconds) || seconds < 0.f)
                return "wait: '" + std::string(arg) + "' is not a number of seconds like 0.5s";
            command_.kind = CommandKind::WaitSeconds;
            command_.seconds = seconds;
        } else if (!ParseCount(arg, command_.frames)) {
            return "wait: '" + std::string(arg) +
                   "' is not a whole number of frames (for seconds write 0.5s)";
        }
        return ExpectEnd(2, "the wait");
    }

    // monkey EVENTS SEED [RECORD]
    std::string ParseMonkey() {
        if (tokens_.size() < 3)
            return "monkey needs an event count and a seed: monkey 1000 7 [record.script]";
        if (!ParseCount(tokens_[1], command_.frames) || command_.frames < 1)
            return "monkey: event count '" + std::string(tokens_[1]) +
                   "' is not a whole number of at least 1";
        const std::string_view seed = tokens_[2];
        // Parsed straight into the unsigned 32-bit field, so a minus sign or a value such as
        // 4294967296 fails instead of wrapping to another seed.
        auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), command_.seed);
        if (ec != std::errc{} || end != seed.data() + seed.size())
            return "monkey: seed '" + std::string(seed) + "' is not a number from 0 to 4294967295";
        if (tokens_.size() > 3) command_.file = std::string(tokens_[3]);
        // Index 4 suits both forms: with no record the list ends at 3 tokens and passes, and a
        // fifth token is a fault.
        return ExpectEnd(4, "the record");
    }

    std::string ParseDrag() {
        if (tokens_.size() < 2)
            return "drag needs two points: X1 Y1 X2 Y2 or @/path, then an optional move count";
        size_t next = 1;
        // Each point may take either form, so next carries the position along. In "drag @/A 300
        // 400 5" it goes from 1 to 2, then to 4, where the move count stands.
        if (std::string fault = ParsePoint(next, command_.from); !fault.empty()) return fault;
        if (next >= tokens_.size()) return "drag needs a second point to release at";
        if (std::string fault = ParsePoint(next, command_.to); !fault.empty()) return fault;
        // The default goes in first and stays when the line has no count; a written count replaces
        // it and must be at least 1.
        command_.frames = kDefaultDragMoves;
        if (next < tokens_.size()) {
            std::string_view count = tokens_[next++];
            if (!ParseCount(count, command_.frames) || command_.frames < 1)
                return "drag: move count '" + std::string(count) + "' is not a whole number of at least 1";
        }
        return ExpectEnd(next, "the move count");
    }

    std::string ParseKey() {
        if (tokens_.size() < 2) return "key needs a key name: " + std::string(engine::KeyNames());
        const std::optional<engine::Key> key = engine::KeyFromName(tokens_[1]);
        if (!key)
            return "key: '" + std::string(tokens_[1]) + "' is not a key (one of " +
                   std::string(engine::KeyNames()) + ")";
        command_.key = *key;
        return ExpectEnd(2, "the key name");
    }

    std::string ParseFile() {
        if (tokens_.size() < 2) return word_ + " needs a file name";
        command_.file = std::string(tokens_[1]);
        // Only shot checks the ending, and the comparison is case-sensitive, so a.PNG is refused.
        if (command_.kind == CommandKind::Shot && !command_.file.ends_with(".png"))
            return "shot: '" + command_.file + "' must end in .png";
        return ExpectEnd(2, "the file name");
    }

    std::string ParseScene() {
        if (tokens_.size() < 2) return std::string("scene needs a name: ") + OpenableSceneNames();
        command_.scene = std::string(tokens_[1]);
        // Checking the name while parsing reports a wrong scene with its line number, before any
        // command of the script is handed out.
        if (!IsOpenableScene(command_.scene))
            return "scene: '" + command_.scene + "' cannot be opened from a script (" + OpenableSceneNames() +
                   ")";
        return ExpectEnd(2, "the scene name");
    }

    // Reads a point at index, which the caller must have checked to be within the list. On success
    // index moves past the point, by one token for a path and two for coordinates; on a fault it
    // stays put.
    std::string ParsePoint(size_t& index, ScriptPoint& point) {
        std::string_view first = tokens_[index];
        if (first.starts_with("@\"")) {
            // The length test catches a bare @" whose last character is its own opening quote;
            // without it the size minus 3 below would wrap around.
            if (first.size() < 3 || first.back() != '"')
                return word_ + ": " + std::string(first) + " has no closing quote";
            std::string path(first.substr(2, first.size() - 3));
            // A path needs a leading slash, at least one character after it and no slash at the
            // end, so "/" alone fails on length.
            if (path.size() < 2 || path.front() != '/' || path.back() == '/')
                return word_ + ": '" + path + "' is not an object path (write @\"/Canvas/Name\")";
            point.objectPath = std::move(path);
            index += 1;
            return {};
        }
        if (first.starts_with('@')) {
            if (first.size() < 3 || first[1] != '/' || first.back() == '/')
                return word_ + ": '" + std::string(first) + "' is not an object path (write @/Canvas/Name)";
            // Drops the '@' but keeps the slash, so @/Canvas/Name is stored as /Canvas/Name, the
            // same form the quoted branch stores.
            point.objectPath = std::string(first.substr(1));
            index += 1;
            return {};
        }
        if (index + 1 >= tokens_.size()) return word_ + ": a point needs both X and Y (or @/path)";
        for (size_t k = 0; k < 2; ++k) {
            float& coordinate = k == 0 ? point.position.x : point.position.y;
            if (!ParseFloat(tokens_[index + k], coordinate))
                return word_ + ": '" + std::string(tokens_[index + k]) + "' is not a number";
        }
        index += 2;
        return {};
    }

    // Rejects leftover tokens, naming the first one. An index at or past the end means the line
    // was used up, which lets callers pass a fixed position even when an optional argument is
    // absent.
    std::string ExpectEnd(size_t index, std::string_view after) {
        if (index >= tokens_.size()) return {};
        return word_ + ": unexpected '" + std::string(tokens_[index]) + "' after " + std::string(after);
    }

    const std::vector<std::string_view>& tokens_;
    ScriptCommand& command_;
    std::string word_;
};

}  // namespace

// Builds into a local script and moves it to out only at the end, so a fault leaves the caller's
// script as it was and fills error.
bool ParseScript(std::string_view text, std::string_view fileName, Script& out, std::string& error) {
    Script script;
    script.file = std::string(fileName);
    int lineNumber = 0;
    size_t pos = 0;
    // The <= lets the piece after the last newline be visited even when it is empty. The loop
    // still ends, because the last piece sets pos to size + 1.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // lines of the file.
        ++lineNumber;
        std::vector<std::string_view> tokens = Tokens(line);
        // This also guards LineParser, which needs at least one token.
        if (tokens.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string fault = LineParser(tokens, command).Parse(); !fault.empty()) {
            error = "script " + script.file + ":" + std::to_string(lineNumber) + ": " + fault;
            return false;
        }
        script.commands.push_back(std::move(command));
    }
    out = std::move(script);
    return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error) {
    std::string text;
    if (!engine::ReadFileCapped(path, kMaxScriptBytes, text, error)) {
        // The reader's fault starts with the path; a missing file keeps its short form.
        std::error_code ec;
        // The error_code overload keeps exists from throwing; if the check itself fails it returns
        // false and the short message is used.
        error = "script " + (std::filesystem::exists(path, ec) ? error : path + ": cannot be read");
        return false;
    }
    return ParseScript(text, path, out, error);
}

}  // namespace app
