/*
 * Turns the text of a recipe document into checked Recipe values, or into one message saying where
 * the first fault is. ParseRecipes has ParseDocument build a JSON tree, then ParseRecipe and
 * ParseSegment walk it, reading members through a shared Checker. The Checker remembers which
 * sound and segment the walk has reached, so that position must be set before the members are
 * read. A fault travels up as false or an empty optional, and the caller gets either the whole
 * list or none of it.
 */
#include "Recipe.h"

#include <array>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

namespace {

// Members keep their order of appearance, so that messages follow the file.
using Json = nlohmann::ordered_json;

// Both ends of a glide must lie in this range. The lower bound above zero also matters to the
// synthesiser, which divides toHz by fromHz.
constexpr double kMinHz = 20.0;
constexpr double kMaxHz = 20000.0;
// Bounds the buffer that Render allocates: 10 s at 44100 Hz is 441000 samples.
constexpr double kMaxDuration = 10.0;
// Shorter ramps than this are heard as clicks.
constexpr double kMinRamp = 0.001;
// Recipes are hand-written decimals; allow for their rounding when fitting segments into a sound.
constexpr double kSlack = 1e-9;

// Read in both directions: ParseSegment goes from name to value, WaveformName from value to name.
// A new waveform needs a row here, a larger array size, and its name in the two messages in
// ParseSegment that spell the list out.
constexpr std::array<std::pair<const char*, Waveform>, 4> kWaveforms{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};

// Recipes are tiny; a depth cap keeps a hostile file from building a huge document.
constexpr int kMaxDepth = 64;

// A fault the parser's own checks do not catch: a member given twice (the reader would keep the
// last silently) or nesting past the cap.
struct StructureFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses text into out; on failure error reads "line L, column C: what" or the structure fault.
bool ParseDocument(std::string_view text, Json& out, std::string& error) {
    // A stack with one list of keys for each object still open, the innermost at the back.
    std::vector<std::vector<std::string>> openObjects;
    // The parser calls this as it reads, so a fault thrown here ends the parse at once, before the
    // rest of the text is built into the tree.
    const auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kMaxDepth) throw StructureFault("nested too deeply");
        switch (event) {
            case Json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                openObjects.pop_back();
                break;
            case Json::parse_event_t::key: {
                const std::string& key = parsed.get_ref<const std::string&>();
                // Keys are compared within the innermost object only: two segments may each have a
                // "wave", but one segment may not have two.
                std::vector<std::string>& keys = openObjects.back();
                for (const std::string& seen : keys) {
                    if (seen == key) throw StructureFault("the member \"" + key + "\" appears twice");
                }
                keys.push_back(key);
                break;
            }
            default:
                break;
        }
        // True keeps the value just read; false would make the parser drop it from the document.
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), check);
        return true;
    } catch (const StructureFault& e) {
        // StructureFault is not a JSON library exception, so it needs its own handler. Below it,
        // parse_error must come before Json::exception, its base class, or the position would
        // never be picked out.
        error = e.what();
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 6: ..." -> "line 2, column 6: ..."
        const std::string_view what = e.what();
        const std::size_t at = what.find("line ");
        error = std::string(at == std::string_view::npos ? what : what.substr(at));
    } catch (const Json::exception& e) {
        // Numbers out of range and the like carry no position.
        const std::string_view what = e.what();
        // Drops the bracketed exception name in front; the 2 skips the closing bracket and the
        // space.
        const std::size_t at = what.find("] ");
        error = std::string(at == std::string_view::npos ? what : what.substr(at + 2));
    }
    return false;
}

// A word for the value's kind ("a number", "an object"), for messages.
const char* KindName(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "?";
}

// The member with this key of an object, or nullptr.
const Json* Find(const Json& object, std::string_view key) {
    // The kind is tested first, so a caller may look up a member before it knows that the value is
    // an object, as ParseRecipes does with the root.
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // The pointer leads into the document itself and holds only while that document lives
    // unchanged.
    return it == object.end() ? nullptr : &*it;
}

std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Collects the first fault together with where it is.
class Checker {
public:
    // Only a view of the file name is kept, so the caller's string must outlive the Checker.
    explicit Checker(std::string_view fileName) : fileName_(fileName) {}

    // An empty message stands for "no fault"; Fail always writes at least the colon and space, so
    // a recorded fault is never empty.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // A new sound drops the old segment, which would otherwise show up in the new sound's
    // messages.
    void SetEntry(std::string entry) {
        entry_ = std::move(entry);
        segment_.clear();
    }
    void SetSegment(std::string segment) { segment_ = std::move(segment); }

    // Always returns false, so a caller can record the fault and leave in one statement. Only the
    // first fault is kept. A full message reads: beep.json: sounds[0] "beep", segments[1], field
    // "wave": missing.
    bool Fail(std::string_view field, std::string_view problem) {
        if (Failed()) return false;
        std::string where;
        for (const std::string& part :
             {entry_, segment_, field.empty() ? std::string() : "field \"" + std::string(field) + "\""}) {
            // Parts that are not set are left out along with their comma; a fault in the root has
            // no place at all.
            if (part.empty()) continue;
            if (!where.empty()) where += ", ";
            where += part;
        }
        error_ = std::string(fileName_) + ": " + (where.empty() ? "" : where + ": ") + std::string(problem);
        return false;
    }

    // Rejects members that no reader looks at, so that a misspelt field is not silently ignored.
    bool OnlyKnown(const Json& object, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            // A "comment" member is accepted in each object checked here, since JSON has no
            // comments of its own.
            bool found = key == "comment";
            for (std::string_view k : known) found = found || key == k;
            if (!found) return Fail(key, "unknown field");
        }
        return true;
    }

    // Gives the member's value, or the fallback when the member is absent. An empty result means
    // that a fault has been recorded, so callers just return false. The fallback is handed back as
    // it is; the range applies to written values only.
    std::optional<double> Number(const Json& object, std::string_view field, std::optional<double> fallback,
                                 double low, double high, bool lowOpen = false) {
        const Json* value = Find(object, field);
        if (value == nullptr) {
            if (!fallback) Fail(field, "missing");
            return fallback;
        }
        if (!value->is_number()) {
            Fail(field, std::string("must be a number, not ") + KindName(*value));
            return std::nullopt;
        }
        const double given = value->get<double>();
        // With lowOpen the lower bound itself is refused: a volume of 0 fails while 1 passes. The
        // upper bound is always allowed.
        if ((lowOpen ? given <= low : given < low) || given > high) {
            Fail(field, "must be " + std::string(lowOpen ? "above " : "at least ") + FormatNumber(low) +
                            " and at most " + FormatNumber(high) + " (is " + FormatNumber(given) + ")");
            return std::nullopt;
        }
        return given;
    }

private:
    std::string_view fileName_;
    std::string entry_;
    std::string segment_;
    std::string error_;
};

// Dots and slashes are refused, so a name such as "../x" cannot lead out of a folder. The ranges
// are spelled out, which keeps the answer independent of the locale.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The order of the reads matters, because each limit builds on values read before it: "at" limits
// the length, the length limits the attack, and both limit the decay. In a sound of 1 s, an "at"
// of 0.25 with nothing else given leads to length 0.75, attack 0.005 and decay 0.745.
bool ParseSegment(Checker& check, const Json& item, double duration, Segment& out) {
    if (!item.is_object()) return check.Fail("", std::string("must be an object, not ") + KindName(item));
    if (!check.OnlyKnown(item, {"wave", "at", "length", "from", "to", "volume", "attack", "decay"}))
        return false;

    const Json* wave = Find(item, "wave");
    if (wave == nullptr) return check.Fail("wave", "missing");
    if (!wave->is_string()) return check.Fail("wave", "must be a string: sine, square, triangle or noise");
    const std::string& waveName = wave->get_ref<const std::string&>();
    bool known = false;
    for (const auto& [name, value] : kWaveforms) {
        if (waveName == name) {
            out.wave = value;
            known = true;
        }
    }
    if (!known) return check.Fail("wave", "\"" + waveName + "\" is not sine, square, triangle or noise");

    const auto at = check.Number(item, "at", 0.0, 0.0, duration);
    if (!at) return false;
    // The default runs to the end of the sound. The slack is needed for decimals that should fit
    // exactly: with duration 0.3 and "at" 0.1 the difference comes out just under 0.2, and a
    // written length of 0.2 would be refused.
    const auto length = check.Number(item, "length", duration - *at, 0.0, duration - *at + kSlack, true);
    if (!length) return false;
    const auto from = check.Number(item, "from", std::nullopt, kMinHz, kMaxHz);
    if (!from) return false;
    // Without "to" the pitch stays where it starts.
    const auto to = check.Number(item, "to", *from, kMinHz, kMaxHz);
    if (!to) return false;
    const auto volume = check.Number(item, "volume", std::nullopt, 0.0, 1.0, true);
    if (!volume) return false;
    const auto attack = check.Number(item, "attack", 0.005, kMinRamp, *length);
    if (!attack) return false;
    // By default the decay takes all that the attack leaves, so the peak is not held. A shorter
    // one leaves a plateau: length 0.5, attack 0.005 and decay 0.1 hold the peak from 0.005 to
    // 0.4.
    const auto decay = check.Number(item, "decay", *length - *attack, kMinRamp, *length - *attack + kSlack);
    if (!decay) return false;

    out.at = *at;
    out.length = *length;
    out.fromHz = *from;
    out.toHz = *to;
    out.volume = *volume;
    out.attack = *attack;
    out.decay = *decay;
    return true;
}

// The sound is first labelled by index alone, as its name may be missing or malformed; the name
// joins the label once it has passed.
bool ParseRecipe(Checker& check, const Json& item, std::size_t index, Recipe& out) {
    check.SetEntry("sounds[" + std::to_string(index) + "]");
    if (!item.is_object()) return check.Fail("", std::string("must be an object, not ") + KindName(item));
    const Json* name = Find(item, "name");
    if (name == nullptr) return check.Fail("name", "missing");
    // The string test must come first: get_ref throws on another kind, and nothing outside
    // ParseDocument catches that.
    if (!name->is_string() || !ValidName(name->get_ref<const std::string&>())) {
        return check.Fail("name", "must be 1 to 64 letters, digits, '_' or '-' (it becomes a file name)");
    }
    out.name = name->get<std::string>();
    check.SetEntry("sounds[" + std::to_string(index) + "] \"" + out.name + "\"");
    if (!check.OnlyKnown(item, {"name", "duration", "segments"})) return false;

    const auto duration = check.Number(item, "duration", std::nullopt, 0.0, kMaxDuration, true);
    if (!duration) return false;
    out.duration = *duration;

    const Json* segments = Find(item, "segments");
    if (segments == nullptr) return check.Fail("segments", "missing");
    if (!segments->is_array() || segments->empty()) {
        return check.Fail("segments", "must be a non-empty array of tone segments");
    }
    const Json& list = *segments;
    // Sized up front, so that each segment is filled in place.
    out.segments.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        check.SetSegment("segments[" + std::to_string(i) + "]");
        if (!ParseSegment(check, list[i], out.duration, out.segments[i])) return false;
    }
    // Leaves the last segment behind; otherwise a duplicate name, which ParseRecipes finds after
    // this returns, would be blamed on it.
    check.SetSegment("");
    return true;
}

}  // namespace

// The result points to a string literal, so it never needs freeing. A value outside the table
// gives "?".
const char* WaveformName(Waveform wave) {
    for (const auto& [name, value] : kWaveforms) {
        if (value == wave) return name;
    }
    return "?";
}

// An empty "sounds" array is valid and gives ok with no recipes.
RecipeParseResult ParseRecipes(std::string_view text, std::string_view fileName) {
    RecipeParseResult result;
    Checker check(fileName);

    Json root;
    std::string syntaxError;
    if (!ParseDocument(text, root, syntaxError)) {
        // Syntax faults carry their own line and column, so they bypass the Checker and only get
        // the file name in front.
        result.error = std::string(fileName) + ": " + syntaxError;
        return result;
    }
    const Json* sounds = Find(root, "sounds");
    if (!root.is_object()) {
        check.Fail("", "the document must be an object with a \"sounds\" array");
    } else if (sounds == nullptr || !sounds->is_array()) {
        check.Fail("sounds", "must be an array of recipes");
    } else if (check.OnlyKnown(root, {"sounds"})) {
        const Json& list = *sounds;
        result.recipes.resize(list.size());
        // The Failed test is what stops this loop after a duplicate name, since the break below
        // leaves only the inner loop.
        for (std::size_t i = 0; i < list.size() && !check.Failed(); ++i) {
            if (!ParseRecipe(check, list[i], i, result.recipes[i])) break;
            // Each name is compared with the earlier ones, so the later of two equal names is
            // reported and the message points back to the first.
            for (std::size_t j = 0; j < i; ++j) {
                if (result.recipes[j].name == result.recipes[i].name) {
                    check.Fail("name", "the name is already used by sounds[" + std::to_string(j) + "]");
                    break;
                }
            }
        }
    }
    if (check.Failed()) {
        // The list was sized before it was filled, so after a fault it may hold blank or half-read
        // recipes.
        result.recipes.clear();
        result.error = check.Error();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace soundgen
