#include "engine/core/Json.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// nlohmann's message is "[json.exception.parse_error.101] parse error at line 2, column 8: <fault>";
// we report our own position, so keep only the fault.
std::string FaultOf(const nlohmann::json::parse_error& e) {
    std::string_view what = e.what();
    const size_t at = what.find("parse error");
    if (at != std::string_view::npos) {
        const size_t colon = what.find(": ", at);
        if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
    }
    return std::string(what);
}

std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

}  // namespace

TextPosition PositionOfOffset(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    TextPosition pos;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

bool ParseJson(std::string_view text, std::string_view origin, Json& out, std::string& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, the offending one included.
        const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        const TextPosition pos = PositionOfOffset(text, offset);
        error = std::string(origin) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
                ": " + FaultOf(e);
        return false;
    }
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open (" + Reason() + ")";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = path + ": read failed";
        return false;
    }
    return ParseJson(buffer.str(), path, out, error);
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

    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path() && !fs::exists(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = path + ": cannot create folder (" + ec.message() + ")";
            return false;
        }
    }

    const std::string temp = path + ".tmp";
    errno = 0;
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": cannot write (" + Reason() + ")";
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const std::string writeReason = written ? "" : Reason();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        error = path + ": cannot write (" + (written ? Reason() : writeReason) + ")";
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        error = path + ": cannot replace (" + ec.message() + ")";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
