#pragma once
// JSON reading and writing for assets and saved records. Field order is kept, so that written files
// read the way they were authored and diffs stay small.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// What a document may hold. Our own files are a few kilobytes and nest a handful deep; the limits are
// far above that and far below what would freeze a frame or exhaust the stack.
struct JsonLimits {
    size_t maxBytes = 8u << 20;  // a larger file is refused before it is read
    int maxDepth = 256;          // nested arrays and objects
};

// Parses `text`; on failure `error` reads "<origin>:<line>:<column>: <fault>", naming the field
// (as a path like levels[2].pictures) where the fault is inside one. Parsing is linear in the size of
// the text, duplicate keys included (the later value wins). Does not log.
bool ParseJson(std::string_view text, std::string_view origin, Json& out, std::string& error,
               const JsonLimits& limits = {});
// Reads and parses a regular file of at most `limits.maxBytes`; on failure `error` names the file and
// the fault (with line and column).
bool ReadJsonFile(const std::string& path, Json& out, std::string& error, const JsonLimits& limits = {});
// Writes through WriteFileSafely (Files.h): a regular file is replaced whole or not at all, a device
// is written in place. `indent` < 0 writes one line. Text that is not UTF-8 is a fault.
bool WriteJsonFile(const std::string& path, const Json& value, std::string& error, int indent = 2);

// Line and column (both from 1) of a byte offset into `text`.
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
TextPosition PositionOfOffset(std::string_view text, size_t offset);

}  // namespace engine
