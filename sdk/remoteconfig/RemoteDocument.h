#pragma once
// The document the remote configuration stand-in publishes: a JSON object of key -> value, where a
// value is a string or any JSON value, read as its JSON text.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sdk::remoteconfig {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

// Parses `text` (at most `maxBytes`); false with `error` naming `origin` and the fault.
bool ParseRemoteDocument(std::string_view text, std::string_view origin, size_t maxBytes,
                         RemoteValues& values, std::string& error);

}  // namespace sdk::remoteconfig
