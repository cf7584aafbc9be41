#include "app/Session.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "ads/Ads.h"
#include "analytics/AttributionScript.h"
#include "analytics/GAWrapper.h"
#include "app/Scenes.h"
#include "app/ads/AdServices.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/social/SocialSdk.h"

namespace app {
namespace {

// The first moment of a seeded session (2024-01-01T00:00:00Z); the seed picks its millisecond.
constexpr std::chrono::seconds kSeededEpoch{1704067200};

// The wall clock of a session: a start moment moved on by the runtime's real time. Headless frames are
// fixed, so a run sees the same dates and clock milliseconds every time; the game flow seeds the random
// generator from that millisecond, which is what lets --seed repeat a run.
class SessionClock final : public engine::WallClock {
public:
    SessionClock(TimePoint start, const engine::TimeState& time) : start_(start), time_(time) {}
    TimePoint Now() const override {
        return start_ + std::chrono::duration_cast<TimePoint::duration>(
                            std::chrono::duration<double>(time_.unscaledTime));
    }

private:
    TimePoint start_;
    const engine::TimeState& time_;
};

}  // namespace

uint32_t SeedSession(engine::Runtime& runtime, std::optional<uint32_t> chosenSeed) {
    uint32_t seed = 0;
    engine::WallClock::TimePoint start;
    if (chosenSeed) {
        seed = *chosenSeed;
        start = engine::WallClock::TimePoint(kSeededEpoch) + std::chrono::milliseconds(seed % 1000);
    } else {
        start = runtime.Clock().Now();
        seed = static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count() % 1000);
    }
    runtime.SetClock(std::make_unique<SessionClock>(start, runtime.TimeData()));
    runtime.Rng().Seed(seed);
    return seed;
}

void LogSeed(uint32_t seed) {
    engine::Log::Info("random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                      " repeats it)");
}

void SetUpResources(engine::Resources& assets, const AppPaths& paths) {
    assets.SetRoot(paths.sourceDir);
    assets.LoadPictureManifest(paths.assetDir + "/pictures.json");
    if (!paths.uiPictures.empty()) assets.LoadPictureManifest(paths.uiPictures);
    assets.LoadPictureManifest(paths.assetDir + "/shop/pictures.json");
    assets.SetSoundFolder(paths.soundDir);
}

std::string EventsPath(const Options& options, const std::string& prefsPath) {
    if (!options.eventsPath.empty()) return options.eventsPath;
    return (std::filesystem::path(prefsPath).parent_path() / "events.jsonl").string();
}

void InstallSessionServices(engine::Runtime& runtime, const Options& options, const AppPaths& paths,
                            const std::string& eventsPath) {
    sdk::analytics::LocalAnalyticsOptions analytics;
    analytics.eventsPath = eventsPath;
    analytics.settingsPath = options.analyticsSettingsPath;
    const std::filesystem::path eventsFolder = std::filesystem::path(analytics.eventsPath).parent_path();
    std::error_code ec;
    if (!eventsFolder.empty()) std::filesystem::create_directories(eventsFolder, ec);
    sdk::analytics::Install(std::make_unique<sdk::analytics::LocalAnalytics>(analytics));

    AdServicesOptions ads;
    ads.adNetworkPath = options.adNetworkPath;
    ads.remoteConfigSource = options.remoteConfig;
    ads.country = options.country;
    // Scripts find the labelled test adverts; players see ours.
    ads.houseAdverts = options.scriptPath.empty();
    InstallAdServices(ads);
    InstallMeasurementServices(options.socialSdkPath);

    GameFiles files;
    files.levelTable = paths.assetDir + "/levels.json";
    files.adSettings = paths.assetDir + "/settings/ThirdPartAsset.json";
    files.shopFolder = paths.assetDir + "/shop";
    files.serviceSettings = paths.assetDir + "/settings/Services.json";
    RegisterScenes(runtime.Scenes(), files);
}

void NotifyApplicationPause(bool paused) {
    // The game may not come back from the background: what it saved must outlast a power cut too.
    if (paused && engine::Runtime::HasCurrent()) engine::Prefs::Flush();
    if (Ads::Instance != nullptr) Ads::Instance->OnApplicationPause(paused);
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->OnApplicationPause(paused);
    AttributionScript::NotifyApplicationPause(paused);
    sdk::social::Service().OnApplicationPause(paused);
}

}  // namespace app
