/*
 * Turns JSON text into a tree of JsonValue by recursive descent and gives checked access to that
 * tree. ParseJson starts a Parser that walks the text from front to back: ParseValue looks at the
 * next character and hands over to the method for that kind, and arrays and objects call it again
 * for their contents. The methods share one read position, moved past whatever was accepted, and
 * one error text, in which the first fault stays. A false return travels straight up to Run, which
 * reports that error.
 */
#include "Json.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace soundgen {

// The assert disappears when NDEBUG is defined; std::get then still throws std::bad_variant_access
// for another kind, so callers test the kind first.
double JsonValue::AsNumber() const {
    assert(IsNumber() && "JsonValue::AsNumber on a non-number");
    return std::get<double>(data_);
}

const std::string& JsonValue::AsString() const {
    assert(IsString() && "JsonValue::AsString on a non-string");
    return std::get<std::string>(data_);
}

// Arrays and objects sit behind a shared_ptr, so copies of a JsonValue refer to the same vector.
// The reference returned here lasts only while one of them still holds it.
const JsonArray& JsonValue::AsArray() const {
    assert(IsArray() && "JsonValue::AsArray on a non-array");
    return *std::get<std::shared_ptr<JsonArray>>(data_);
}

const JsonObject& JsonValue::AsObject() const {
    assert(IsObject() && "JsonValue::AsObject on a non-object");
    return *std::get<std::shared_ptr<JsonObject>>(data_);
}

// Compares keys one by one in file order. The pointer leads into the object's own storage. A
// member that is absent gives nullptr, while one written as null gives a value of Kind::Null.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [name, value] : AsObject()) {
        if (name == key) return &value;
    }
    return nullptr;
}

// The words carry their article so that they fit straight into a sentence.
const char* KindName(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Bool:
            return "a boolean";
        case JsonValue::Kind::Number:
            return "a number";
        case JsonValue::Kind::String:
            return "a string";
        case JsonValue::Kind::Array:
            return "an array";
        case JsonValue::Kind::Object:
            return "an object";
    }
    return "?";
}

namespace {

// Recipes are tiny; a depth cap keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // After "1 2" the value already holds 1 but ok stays false, so callers must test ok before
    // they use the value.
    JsonParseResult Run() {
        JsonParseResult result;
        SkipSpace();
        if (!ParseValue(result.value, 0)) {
            result.error = error_;
            return result;
        }
        SkipSpace();
        if (pos_ != text_.size()) {
            Fail("unexpected text after the document");
            result.error = error_;
            return result;
        }
        result.ok = true;
        return result;
    }

private:
    // Returns false so that callers can fail and return in one statement. Later calls change
    // nothing, which lets the innermost, most exact message win while the outer methods unwind.
    bool Fail(std::string_view what) {
        if (!error_.empty()) return false;
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error_ =
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(what);
        return false;
    }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Moves only on a full match. Near the end substr gives a shorter piece, which cannot equal
    // the word, so no separate length check is needed.
    bool Consume(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool ParseValue(JsonValue& out, int depth) {
        // The root has depth 0, so 65 nested arrays still pass if the innermost is empty; a value
        // inside that one would have depth 65 and fail.
        if (depth > kMaxDepth) return Fail("nested too deeply");
        if (pos_ >= text_.size()) return Fail("unexpected end of the document");
        const char c = text_[pos_];
        if (c == '{') return ParseObject(out, depth);
        if (c == '[') return ParseArray(out, depth);
        if (c == '"') {
            std::string s;
            if (!ParseString(s)) return false;
            out = JsonValue(std::move(s));
            return true;
        }
        if (Consume("true")) {
            out = JsonValue(true);
            return true;
        }
        if (Consume("false")) {
            out = JsonValue(false);
            return true;
        }
        if (Consume("null")) {
            out = JsonValue();
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
        return Fail(std::string("unexpected character '") + c + "'");
    }

    // Checks the JSON grammar by hand and leaves only the conversion to from_chars, which by
    // itself would also take spellings that JSON forbids, such as "inf" or "01".
    bool ParseNumber(JsonValue& out) {
        const std::size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        // Rejects "01" and "-01" but lets "0" and "0.5" through, since only a digit right after
        // the zero counts.
        const bool leadingZero =
            pos_ + 1 < text_.size() && text_[pos_] == '0' && text_[pos_ + 1] >= '0' && text_[pos_ + 1] <= '9';
        if (leadingZero) return Fail("a number cannot start with 0");
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) return Fail("a number needs digits");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) return Fail("a number needs digits after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) return Fail("a number needs digits in its exponent");
        }
        double value = 0.0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
            // Goes back to the first character so that the message points at the start of the
            // number, for example at 1e999, which no double can hold.
            pos_ = start;
            return Fail("a number out of range");
        }
        out = JsonValue(value);
        return true;
    }

    // Writes one to four bytes: the lead byte tells the length and the others carry six bits each.
    // 0x20AC falls in the three-byte range and becomes E2 82 AC.
    static void AppendUtf8(std::string& s, unsigned code) {
        if (code < 0x80) {
            s += static_cast<char>(code);
        } else if (code < 0x800) {
            s += static_cast<char>(0xC0 | (code >> 6));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += static_cast<char>(0xE0 | (code >> 12));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (code >> 18));
            s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ParseHex4(unsigned& code) {
        // Checking the length once here lets the loop read four characters without testing for the
        // end.
        if (pos_ + 4 > text_.size()) return Fail("a \\u escape needs four hex digits");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= static_cast<unsigned>(h - 'A' + 10);
            } else {
                return Fail("a \\u escape needs four hex digits");
            }
        }
        return true;
    }

    // Expects pos_ on the opening quote and appends to out, so callers pass an empty string. On
    // success pos_ is just past the closing quote.
    bool ParseString(std::string& out) {
        ++pos_;  // opening quote
        while (true) {
            if (pos_ >= text_.size()) return Fail("a string is not closed");
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            // Without the cast, bytes of 0x80 and above would be negative where char is signed,
            // and UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
            if (c != '\\') {
                out += c;
                ++pos_;
                continue;
            }
            ++pos_;
            if (pos_ >= text_.size()) return Fail("a string is not closed");
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!ParseHex4(code)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        unsigned low = 0;
                        // A high surrogate must be followed at once by a low one. If ParseHex4 has
                        // already failed, its message stays and the one below is ignored.
                        if (!Consume("\\u") || !ParseHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            return Fail("an unpaired surrogate in a \\u escape");
                        }
                        // Each half gives ten bits on top of 0x10000. For D83D DE00 that is
                        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    // Steps back so that the reported column is that of the unknown escape
                    // character.
                    --pos_;
                    return Fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        ++pos_;  // [
        JsonArray items;
        SkipSpace();
        // The empty array is handled before the loop. Inside it a value must follow each comma, so
        // "[1,]" fails at the bracket.
        if (Consume("]")) {
            out = JsonValue(std::move(items));
            return true;
        }
        while (true) {
            SkipSpace();
            JsonValue item;
            if (!ParseValue(item, depth + 1)) return false;
            items.push_back(std::move(item));
            SkipSpace();
            if (Consume("]")) break;
            if (!Consume(",")) return Fail("expected ',' or ']' in an array");
        }
        out = JsonValue(std::move(items));
        return true;
    }

    bool ParseObject(JsonValue& out, int depth) {
        ++pos_;  // {
        JsonObject members;
        SkipSpace();
        if (Consume("}")) {
            out = JsonValue(std::move(members));
            return true;
        }
        while (true) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a member name in quotes");
            std::string key;
            if (!ParseString(key)) return false;
            for (const auto& member : members) {
                if (member.first == key) return Fail("the member \"" + key + "\" appears twice");
            }
            SkipSpace();
            if (!Consume(":")) return Fail("expected ':' after a member name");
            SkipSpace();
            JsonValue value;
            if (!ParseValue(value, depth + 1)) return false;
            members.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (Consume("}")) break;
            if (!Consume(",")) return Fail("expected ',' or '}' in an object");
        }
        out = JsonValue(std::move(members));
        return true;
    }

    // Not a copy: the caller's text must outlive the Parser. Strings in the finished tree own
    // their characters.
    std::string_view text_;
    // Stays at or below text_.size(); Consume relies on that, because substr throws when it starts
    // past the end.
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
    return Parser(text).Run();
}

}  // namespace soundgen
