#include "Recipe.h"

#include <array>
#include <optional>
#include <sstream>

#include "Json.h"

namespace soundgen {

namespace {

constexpr double kMinHz = 20.0;
constexpr double kMaxHz = 20000.0;
constexpr double kMaxDuration = 10.0;
// Shorter ramps than this are heard as clicks.
constexpr double kMinRamp = 0.001;
// Recipes are hand-written decimals; allow for their rounding when fitting segments into a sound.
constexpr double kSlack = 1e-9;

constexpr std::array<std::pair<const char*, Waveform>, 4> kWaveforms{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};

std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Collects the first fault together with where it is.
class Checker {
public:
    explicit Checker(std::string_view fileName) : fileName_(fileName) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    void SetEntry(std::string entry) {
        entry_ = std::move(entry);
        segment_.clear();
    }
    void SetSegment(std::string segment) { segment_ = std::move(segment); }

    bool Fail(std::string_view field, std::string_view problem) {
        if (Failed()) return false;
        std::string where;
        for (const std::string& part :
             {entry_, segment_, field.empty() ? std::string() : "field \"" + std::string(field) + "\""}) {
            if (part.empty()) continue;
            if (!where.empty()) where += ", ";
            where += part;
        }
        error_ = std::string(fileName_) + ": " + (where.empty() ? "" : where + ": ") + std::string(problem);
        return false;
    }

    // Rejects members that no reader looks at, so that a misspelt field is not silently ignored.
    bool OnlyKnown(const JsonValue& object, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.AsObject()) {
            bool found = key == "comment";
            for (std::string_view k : known) found = found || key == k;
            if (!found) return Fail(key, "unknown field");
        }
        return true;
    }

    std::optional<double> Number(const JsonValue& object, std::string_view field,
                                 std::optional<double> fallback, double low, double high,
                                 bool lowOpen = false) {
        const JsonValue* value = object.Find(field);
        if (value == nullptr) {
            if (!fallback) Fail(field, "missing");
            return fallback;
        }
        if (!value->IsNumber()) {
            Fail(field, std::string("must be a number, not ") + KindName(value->GetKind()));
            return std::nullopt;
        }
        const double n = value->AsNumber();
        if ((lowOpen ? n <= low : n < low) || n > high) {
            Fail(field, "must be " + std::string(lowOpen ? "above " : "at least ") + FormatNumber(low) +
                            " and at most " + FormatNumber(high) + " (is " + FormatNumber(n) + ")");
            return std::nullopt;
        }
        return n;
    }

private:
    std::string_view fileName_;
    std::string entry_;
    std::string segment_;
    std::string error_;
};

bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool ParseSegment(Checker& check, const JsonValue& item, double duration, Segment& out) {
    if (!item.IsObject())
        return check.Fail("", std::string("must be an object, not ") + KindName(item.GetKind()));
    if (!check.OnlyKnown(item, {"wave", "at", "length", "from", "to", "volume", "attack", "decay"}))
        return false;

    const JsonValue* wave = item.Find("wave");
    if (wave == nullptr) return check.Fail("wave", "missing");
    if (!wave->IsString()) return check.Fail("wave", "must be a string: sine, square, triangle or noise");
    bool known = false;
    for (const auto& [name, value] : kWaveforms) {
        if (wave->AsString() == name) {
            out.wave = value;
            known = true;
        }
    }
    if (!known)
        return check.Fail("wave", "\"" + wave->AsString() + "\" is not sine, square, triangle or noise");

    const auto at = check.Number(item, "at", 0.0, 0.0, duration);
    if (!at) return false;
    const auto length = check.Number(item, "length", duration - *at, 0.0, duration - *at + kSlack, true);
    if (!length) return false;
    const auto from = check.Number(item, "from", std::nullopt, kMinHz, kMaxHz);
    if (!from) return false;
    const auto to = check.Number(item, "to", *from, kMinHz, kMaxHz);
    if (!to) return false;
    const auto volume = check.Number(item, "volume", std::nullopt, 0.0, 1.0, true);
    if (!volume) return false;
    const auto attack = check.Number(item, "attack", 0.005, kMinRamp, *length);
    if (!attack) return false;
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

bool ParseRecipe(Checker& check, const JsonValue& item, std::size_t index, Recipe& out) {
    check.SetEntry("sounds[" + std::to_string(index) + "]");
    if (!item.IsObject())
        return check.Fail("", std::string("must be an object, not ") + KindName(item.GetKind()));
    const JsonValue* name = item.Find("name");
    if (name == nullptr) return check.Fail("name", "missing");
    if (!name->IsString() || !ValidName(name->AsString())) {
        return check.Fail("name", "must be 1 to 64 letters, digits, '_' or '-' (it becomes a file name)");
    }
    out.name = name->AsString();
    check.SetEntry("sounds[" + std::to_string(index) + "] \"" + out.name + "\"");
    if (!check.OnlyKnown(item, {"name", "duration", "segments"})) return false;

    const auto duration = check.Number(item, "duration", std::nullopt, 0.0, kMaxDuration, true);
    if (!duration) return false;
    out.duration = *duration;

    const JsonValue* segments = item.Find("segments");
    if (segments == nullptr) return check.Fail("segments", "missing");
    if (!segments->IsArray() || segments->AsArray().empty()) {
        return check.Fail("segments", "must be a non-empty array of tone segments");
    }
    const JsonArray& list = segments->AsArray();
    out.segments.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        check.SetSegment("segments[" + std::to_string(i) + "]");
        if (!ParseSegment(check, list[i], out.duration, out.segments[i])) return false;
    }
    check.SetSegment("");
    return true;
}

}  // namespace

const char* WaveformName(Waveform wave) {
    for (const auto& [name, value] : kWaveforms) {
        if (value == wave) return name;
    }
    return "?";
}

RecipeParseResult ParseRecipes(std::string_view text, std::string_view fileName) {
    RecipeParseResult result;
    Checker check(fileName);

    const JsonParseResult json = ParseJson(text);
    if (!json.ok) {
        result.error = std::string(fileName) + ": " + json.error;
        return result;
    }
    const JsonValue& root = json.value;
    const JsonValue* sounds = root.Find("sounds");
    if (!root.IsObject()) {
        check.Fail("", "the document must be an object with a \"sounds\" array");
    } else if (sounds == nullptr || !sounds->IsArray()) {
        check.Fail("sounds", "must be an array of recipes");
    } else if (check.OnlyKnown(root, {"sounds"})) {
        const JsonArray& list = sounds->AsArray();
        result.recipes.resize(list.size());
        for (std::size_t i = 0; i < list.size() && !check.Failed(); ++i) {
            if (!ParseRecipe(check, list[i], i, result.recipes[i])) break;
            for (std::size_t j = 0; j < i; ++j) {
                if (result.recipes[j].name == result.recipes[i].name) {
                    check.Fail("name", "the name is already used by sounds[" + std::to_string(j) + "]");
                    break;
                }
            }
        }
    }
    if (check.Failed()) {
        result.recipes.clear();
        result.error = check.Error();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace soundgen
