#pragma once
// The install-attribution SDK as the game uses it: an instance per API key, the app store it was installed
// from, and a connection. The game never reads its results. Our local stand-in records and logs each call.
#include <string>
#include <string_view>
#include <vector>

namespace sdk::attribution {

enum class AppStore { GooglePlay, AppStore, Other };

class AttributionClient {
public:
    const std::string& ApiKey() const { return apiKey_; }
    void SetAppStoreType(AppStore store);
    // Connects to the service (here: logs the connection, and that a key of the wrong form would be
    // refused by the real service).
    void Connect();
    int ConnectCount() const { return connects_; }

private:
    friend AttributionClient& GetInstance(std::string_view apiKey);
    explicit AttributionClient(std::string apiKey) : apiKey_(std::move(apiKey)) {}
    std::string apiKey_;
    int connects_ = 0;
};

// The client for `apiKey`: one per key, alive for the program.
AttributionClient& GetInstance(std::string_view apiKey);

// Every call received by any client, oldest first ("GetInstance", "SetAppStoreType GooglePlay", "Connect").
const std::vector<std::string>& Calls();
void ClearCalls();

// A key of the service's form: 32 upper-case letters and digits.
bool IsWellFormedKey(std::string_view apiKey);

}  // namespace sdk::attribution
