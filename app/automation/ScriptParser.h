#pragma once
// Reads automation scripts. The whole script is parsed before anything runs, so a typo near the end
// does not waste a long session.
#include <string>
#include <string_view>

#include "app/automation/Script.h"

namespace app {

// Parses script text; on a bad line returns false with "script FILE:LINE: <what is wrong>".
bool ParseScript(std::string_view text, std::string_view fileName, Script& out, std::string& error);
// Reads and parses a script file; an unreadable file is an error naming it.
bool LoadScript(const std::string& path, Script& out, std::string& error);

}  // namespace app
