/*
 * Keeps one client per API key and notes the calls made to them in a single list shared by all
 * clients. GetInstance makes a client on the first use of its key and returns the same one later;
 * Record logs each call and adds it to the list. Nothing is sent over a network.
 */
#include "sdk/attribution/AttributionSdk.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace sdk::attribution {
namespace {

std::vector<std::string>& Recorded() {
    static std::vector<std::string> calls;
    return calls;
}

void Record(std::string call) {
    engine::Log::Info("attribution sdk: " + call);
    Recorded().push_back(std::move(call));
}

const char* StoreName(AppStore store) {
    switch (store) {
        case AppStore::GooglePlay:
            return "GooglePlay";
        case AppStore::AppStore:
            return "AppStore";
        case AppStore::Other:
            break;
    }
    return "Other";
}

}  // namespace

bool IsWellFormedKey(std::string_view apiKey) {
    if (apiKey.size() != 32) return false;
    for (char c : apiKey)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

AttributionClient& GetInstance(std::string_view apiKey) {
    static std::map<std::string, std::unique_ptr<AttributionClient>, std::less<>> clients;
    // The key is a credential: the log names only whether it has the service's form.
    Record(std::string("GetInstance (key ") + (IsWellFormedKey(apiKey) ? "well formed" : "malformed") + ")");
    auto it = clients.find(apiKey);
    // The constructor is private and GetInstance is its friend, so new is written out here;
    // std::make_unique could not reach it. Each client sits behind a pointer owned by the static
    // map, and references handed out stay valid as more keys are added.
    if (it == clients.end())
        it = clients
                 .emplace(std::string(apiKey),
                          std::unique_ptr<AttributionClient>(new AttributionClient(std::string(apiKey))))
                 .first;
    return *it->second;
}

void AttributionClient::SetAppStoreType(AppStore store) {
    Record(std::string("SetAppStoreType ") + StoreName(store));
}

void AttributionClient::Connect() {
    Record("Connect");
    // A malformed key is counted as a connection too; it only adds the warning.
    ++connects_;
    if (!IsWellFormedKey(apiKey_))
        engine::Log::Warning(
            "attribution sdk: the service would refuse this connection: the API key is not "
            "32 upper-case letters and digits");
}

const std::vector<std::string>& Calls() {
    return Recorded();
}

void ClearCalls() {
    Recorded().clear();
}

}  // namespace sdk::attribution
