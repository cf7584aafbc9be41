/*
 * Turns the text of a fetched document into a flat map of strings, leaving the map empty when it
 * is rejected.
 */
#include "sdk/remoteconfig/RemoteDocument.h"

#include "engine/core/Json.h"

namespace sdk::remoteconfig {

bool ParseRemoteDocument(std::string_view text, std::string_view origin, size_t maxBytes,
                         RemoteValues& values, std::string& error) {
    values.clear();
    engine::JsonLimits limits;
    limits.maxBytes = maxBytes;
    engine::Json root;
    if (!engine::ParseJson(text, origin, root, error, limits)) return false;
    if (!root.is_object()) {
        error = "the document is not a JSON object of key -> value";
        return false;
    }
    // {"a": "x", "b": [1, 2]} gives a = x without quotes and b = [1,2] in compact form. The
    // replace handler substitutes invalid UTF-8 where dump would otherwise throw.
    for (const auto& [key, value] : root.items())
        values.emplace(key, value.is_string()
                                ? value.get<std::string>()
                                : value.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    return true;
}

}  // namespace sdk::remoteconfig
