// Script text, from a file a player or a tool wrote.
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "app/automation/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::Script script;
    std::string error;
    const bool parsed = app::ParseScript(fuzz::Text(data, size), "fuzz.script", script, error);
    // A script is parsed whole or refused with a line number.
    if (!parsed && error.rfind("script fuzz.script:", 0) != 0) __builtin_trap();
    return 0;
}
