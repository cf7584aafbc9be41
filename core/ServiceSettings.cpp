/*
 * Fills the settings from a JSON object and holds the one copy shared through Current. Once the
 * file is parsed, a faulty field does not stop the others from being read.
 */
#include "core/ServiceSettings.h"

#include "engine/core/Json.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "sdk/attribution/AttributionSdk.h"

bool ServiceSettings::LoadFromFile(const std::string& path) {
    engine::Json root;
    std::string error;
    if (!engine::ReadJsonFile(path, root, error)) {
        engine::Log::Error("service settings not loaded: " + error);
        return false;
    }
    if (!root.is_object()) {
        engine::Log::Error(path + ": the service settings must be a JSON object");
        return false;
    }
    engine::JsonFields fields(root, path);
    // Read into a copy first, so that a malformed key never replaces the current one. An empty key
    // skips the format check and is accepted.
    std::string key = attributionApiKey;
    fields.String("attributionApiKey", key);
    if (!key.empty() && !sdk::attribution::IsWellFormedKey(key))
        fields.Fault("attributionApiKey", "must be 32 upper-case letters and digits");
    else
        attributionApiKey = key;
    fields.String("storePageAddress", storePageAddress);
    fields.String("packageName", packageName);
    fields.ReportUnknown();
    return fields.Ok();
}

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}
