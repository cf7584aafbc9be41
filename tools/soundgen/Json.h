#pragma once
// A small JSON reader: the sound generator must build before, and without, any third-party library.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace soundgen {

class JsonValue;
using JsonArray = std::vector<JsonValue>;
// Members keep their order of appearance, so messages can follow the file.
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    explicit JsonValue(bool b) : data_(b) {}
    explicit JsonValue(double n) : data_(n) {}
    explicit JsonValue(std::string s) : data_(std::move(s)) {}
    explicit JsonValue(JsonArray a) : data_(std::make_shared<JsonArray>(std::move(a))) {}
    explicit JsonValue(JsonObject o) : data_(std::make_shared<JsonObject>(std::move(o))) {}

    // The kind of value held.
    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Accessors; each asserts the kind.
    double AsNumber() const;
    const std::string& AsString() const;
    const JsonArray& AsArray() const;
    const JsonObject& AsObject() const;

    // The member with this key of an object, or nullptr.
    const JsonValue* Find(std::string_view key) const;

private:
    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<JsonArray>,
                 std::shared_ptr<JsonObject>>
        data_;
};

// A word for the kind ("a number", "an object"), for messages.
const char* KindName(JsonValue::Kind kind);

struct JsonParseResult {
    bool ok = false;
    JsonValue value;
    std::string error;  // "line L, column C: what", when !ok
};

// Parses one JSON document (trailing whitespace allowed, nothing else).
JsonParseResult ParseJson(std::string_view text);

}  // namespace soundgen
