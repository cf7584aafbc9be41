#pragma once
// Reads automation scripts. The whole script is parsed before anything runs, so a typo near the end
// does not waste a long session.
#include <cstddef>
#include <string>
#include <string_view>

#include "app/automation/Script.h"

namespace app {

// Parses script text; on a bad line returns false with "script FILE:LINE: <what is wrong>".
bool ParseScript(std::string_view text, std::string_view fileName, Script& out, std::string& error);
// Scripts are written by hand or by the soak tool; a larger file is a mistake (or /dev/zero).
inline constexpr size_t kMaxScriptBytes = 16u << 20;
// Reads a regular file of at most kMaxScriptBytes and parses it; false with `error` otherwise.
bool LoadScript(const std::string& path, Script& out, std::string& error);

}  // namespace app
