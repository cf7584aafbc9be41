#pragma once
// JSON reading and writing for assets and saved records. Field order is kept, so that written files
// read the way they were authored and diffs stay small.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses `text`; on failure `error` reads "<origin>:<line>:<column>: <fault>". Does not log.
bool ParseJson(std::string_view text, std::string_view origin, Json& out, std::string& error);
// Reads and parses a file; on failure `error` names the file and the fault (with line and column).
bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
// Writes through a temporary file renamed over `path`, so a failed or interrupted write leaves the old
// file (or none) and never half a file. `indent` < 0 writes one line.
bool WriteJsonFile(const std::string& path, const Json& value, std::string& error, int indent = 2);

// Line and column (both from 1) of a byte offset into `text`.
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
TextPosition PositionOfOffset(std::string_view text, size_t offset);

}  // namespace engine
