// One document through every reader of outside JSON: the level table, the ad settings asset, the ad
// network behaviour file, the analytics remote settings, and a remote configuration document with the
// order texts it carries.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/ThirdPartAsset.h"
#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "levels/LevelTable.h"
#include "sdk/admediation/MediationConfig.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/remoteconfig/RemoteDocument.h"

namespace {

struct Session {
    Session() {
        engine::Log::SetConsole(false);
        // Picture names in the level table are checked against the manifests.
        app::SetUpResources(runtime.Assets(), app::DefaultPaths());
    }
    engine::Runtime runtime;
    fuzz::Scratch scratch;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    const std::string path = session.scratch.Write("document.json", fuzz::Text(data, size));
    LevelTable::Check(path);
    ThirdPartAsset::Load(path);
    sdk::admediation::MediationConfig().LoadFromFile(path);
    sdk::analytics::LocalAnalytics().LoadRemoteSettings(path);
    sdk::remoteconfig::RemoteValues values;
    std::string error;
    if (sdk::remoteconfig::ParseRemoteDocument(fuzz::Text(data, size), "fuzz", 256u << 10, values, error)) {
        for (const auto& [key, text] : values) AdsRemoteConfig::GetConfigStr(text, AdPlacement::Banner);
    }
    return 0;
}
