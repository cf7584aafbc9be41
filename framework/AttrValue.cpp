/*
 * Logs the warning for an entry that is not an integer.
 */
#include "framework/AttrValue.h"

#include "engine/core/Log.h"

namespace framework::detail {

// BoolEntry's fallback arrives converted, so true is logged as 1.
void IntEntry::WarnNotAnInt(std::string_view key, int fallback) {
    engine::Log::Warning("preferences: \"" + std::string(key) + "\" holds no integer; using " +
                         std::to_string(fallback) + " in its place");
}

}  // namespace framework::detail
