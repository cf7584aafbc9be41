#include "engine/core/Json.h"

#include "engine/core/Files.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// nlohmann's message is "[json.exception.parse_error.101] parse error at line 2, column 8: <fault>";
// we report our own position, so keep only the fault.
std::string FaultOf(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    const size_t at = what.find("parse error");
    if (at != std::string_view::npos) {
        const size_t colon = what.find(": ", at);
        if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
    }
    // Other kinds ("[json.exception.out_of_range.406] number overflow ...") carry no position.
    const size_t tag = what.find("] ");
    return std::string(tag != std::string_view::npos ? what.substr(tag + 2) : what);
}

// Builds the tree from the parser's events, keeping what the ordinary parser does not: a depth limit,
// the path of the field being read (for the fault line), and linear time for objects with many keys
// (the ordered object looks keys up one by one, so a large object would take quadratic time).
class TreeBuilder {
public:
    using Number = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;

    TreeBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return Place(Json(nullptr)); }
    bool boolean(bool value) { return Place(Json(value)); }
    bool number_integer(Number value) { return Place(Json(value)); }
    bool number_unsigned(Unsigned value) { return Place(Json(value)); }
    bool number_float(Float value, const std::string& /*text*/) { return Place(Json(value)); }
    bool string(std::string& value) { return Place(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Place(Json::binary(std::move(value))); }

    bool start_object(size_t /*elements*/) { return Open(Json::object()); }
    bool start_array(size_t /*elements*/) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        Frame& frame = frames_.back();
        auto& entries = static_cast<ObjectBase&>(*frame.node->get_ptr<Json::object_t*>());
        frame.key = name;
        size_t slot = entries.size();
        if (frame.index) {
            auto [it, added] = frame.index->try_emplace(name, entries.size());
            slot = it->second;
        } else {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].first == name) slot = i;
            if (entries.size() + 1 >= kIndexFrom) {
                frame.index = std::make_unique<std::unordered_map<std::string, size_t>>();
                for (size_t i = 0; i < entries.size(); ++i) frame.index->emplace(entries[i].first, i);
                frame.index->try_emplace(name, slot);
            }
        }
        if (slot == entries.size()) entries.emplace_back(std::move(name), Json());
        pending_ = &entries[slot].second;
        return true;
    }

    bool parse_error(size_t position, const std::string& token, const nlohmann::json::exception& e) {
        // Positions count the characters read, the offending one included.
        faultOffset_ = position > 0 ? position - 1 : 0;
        // A number too large is seen at its end; point at its start.
        if (e.id == kNumberOverflow && token.size() <= position) faultOffset_ = position - token.size();
        fault_ = FaultOf(e);
        faultPath_ = Path();
        return false;
    }

    size_t FaultOffset() const { return faultOffset_; }
    const std::string& Fault() const { return fault_; }
    const std::string& FaultPath() const { return faultPath_; }

private:
    using ObjectBase = std::vector<std::pair<const std::string, Json>>;
    static constexpr size_t kIndexFrom = 32;
    static constexpr int kNumberOverflow = 406;  // below this a scan is cheaper than a hash

    struct Frame {
        Json* node = nullptr;
        size_t count = 0;  // elements of an array so far
        std::string key;   // last key of an object
        std::unique_ptr<std::unordered_map<std::string, size_t>> index;
    };

    // Where the next value goes: the root, the slot of the last key, or the end of an array.
    Json* Slot() {
        if (frames_.empty()) return &root_;
        Frame& frame = frames_.back();
        if (frame.node->is_array()) {
            ++frame.count;
            auto& items = *frame.node->get_ptr<Json::array_t*>();
            items.emplace_back();
            return &items.back();
        }
        return pending_;
    }

    bool Place(Json value) {
        *Slot() = std::move(value);
        return true;
    }

    bool Open(Json container) {
        // DeepestOffset has already refused deeper text; this keeps the builder safe on its own.
        if (static_cast<int>(frames_.size()) >= maxDepth_) {
            fault_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            faultPath_ = Path();
            return false;
        }
        Json* node = Slot();
        *node = std::move(container);
        frames_.push_back(Frame{node, 0, {}, nullptr});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }

    // The field being read: an open container is the last element of its parent array, while a fault
    // in the innermost array is in the element after its last one.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.node->is_array()) {
                const size_t index = i + 1 < frames_.size() ? frame.count - 1 : frame.count;
                path += "[" + std::to_string(index) + "]";
            } else if (!frame.key.empty()) {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    Json& root_;
    int maxDepth_;
    std::vector<Frame> frames_;
    Json* pending_ = nullptr;
    size_t faultOffset_ = 0;
    std::string fault_;
    std::string faultPath_;
};

// The offset of the first bracket that opens more than `maxDepth` levels, or npos. A plain scan that
// skips strings, so the parser (and whatever walks the tree later) never meets deeper nesting.
size_t DeepestOffset(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string Located(std::string_view text, std::string_view origin, size_t offset, const std::string& path,
                    const std::string& fault) {
    const TextPosition position = PositionOfOffset(text, offset);
    return std::string(origin) + ":" + std::to_string(position.line) + ":" + std::to_string(position.column) +
           ": " + (path.empty() ? "" : "field \"" + path + "\": ") + fault;
}

}  // namespace

TextPosition PositionOfOffset(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    TextPosition position;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

bool ParseJson(std::string_view text, std::string_view origin, Json& out, std::string& error,
               const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = std::string(origin) + ": " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(limits.maxBytes) + " this document may have";
        return false;
    }
    if (const size_t deep = DeepestOffset(text, limits.maxDepth); deep != std::string_view::npos) {
        error = Located(text, origin, deep, {},
                        "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        return false;
    }
    Json root;
    TreeBuilder builder(root, limits.maxDepth);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // The parser reports its faults through the builder; this is only a backstop (out of memory).
        error = std::string(origin) + ": " + e.what();
        return false;
    }
    if (!parsed) {
        error = Located(text, origin, builder.FaultOffset(), builder.FaultPath(), builder.Fault());
        return false;
    }
    out = std::move(root);
    return true;
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error, const JsonLimits& limits) {
    std::string text;
    return ReadFileCapped(path, limits.maxBytes, text, error) && ParseJson(text, path, out, error, limits);
}

bool WriteJsonFile(const std::string& path, const Json& value, std::string& error, int indent) {
    std::string text;
    try {
        text = value.dump(indent);
    } catch (const nlohmann::json::exception& e) {
        error = path + ": cannot serialise (" + e.what() + ")";
        return false;
    }
    if (indent >= 0) text += '\n';

    return WriteFileSafely(path, text, error);
}

}  // namespace engine
