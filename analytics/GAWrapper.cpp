/*
 * Runs the catalogue as one kept-alive component: Awake claims the instance, starts the service
 * and sets the A/B dimension, and OnDestroy ends the subscription and the claim. Most events leave
 * through Send in the header; here are the start-up, the reward timer and the readers of remote
 * settings. The readers ask the service afresh at each call and fall back to a stored value or the
 * default until its settings are ready, so an update needs no cache refreshed.
 */
#include "analytics/GAWrapper.h"

#include <cctype>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "sdk/analytics/AnalyticsService.h"

namespace {

std::string N(int value) {
    return std::to_string(value);
}

// A remote value past what its reader can use is told once per key and value, not at every read.
void ReportOutOfRange(std::string_view key, const std::string& text, engine::IntRange range, int used) {
    static std::map<std::string, std::string, std::less<>> reported;
    auto it = reported.find(key);
    // The map keeps just the last text of a key, so the values 50, 50, 60, 50 are logged three
    // times.
    if (it != reported.end() && it->second == text) return;
    reported[std::string(key)] = text;
    engine::Log::Error("analytics remote settings: \"" + std::string(key) + "\" = \"" + text +
                       "\": expected " + engine::Describe(range) + "; using " + std::to_string(used));
}

}  // namespace

void GAWrapper::Awake() {
    if (!engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive)) return;
    IsLastRemoteABTest_A.Init();
    sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    service.Start();
    // The callback holds `this`, so the connection is kept in a member for OnDestroy to end before
    // the component goes.
    remoteConfigsUpdated_ = service.SubscribeRemoteConfigsUpdated([this] { onCommandCenterUpdate(); });
    onCommandCenterUpdate();
    InitABTest();
    // Set last, so that true means the service runs and the A/B dimension is set.
    Inited = true;
}

void GAWrapper::OnDestroy() {
    if (Instance != this) return;  // a second copy never subscribed
    remoteConfigsUpdated_.Reset();
    engine::ReleaseSingleInstance(Instance, *this);
    Inited = false;
}

void GAWrapper::InitABTest() {
    // The "::" is needed because the member of the same name hides the class here.
    ABTest = std::make_unique<::ABTest>();
    ABTest->Init("ABTest");
    sdk::analytics::Service().SetCustomDimension01(ABTest->B() ? "level-b" : "level-a");
}

void GAWrapper::onCommandCenterUpdate() {
    engine::Log::Info("onCommandCenterUpdate");
    if (!sdk::analytics::Service().IsRemoteConfigsReady()) engine::Log::Info("IsCommandCenterReady false");
}

bool GAWrapper::IsRemoteABTest_A() {
    if (!sdk::analytics::Service().IsRemoteConfigsReady()) return IsLastRemoteABTest_A.Value();
    std::string group = sdk::analytics::Service().GetRemoteConfigsValueAsString("Level_AB", "a");
    // std::tolower is undefined for negative values, which a plain char may hold; hence the detour
    // through unsigned char.
    for (char& c : group) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A missing key came back as "a" and counts as group A; a text other than "a" or "A" does not.
    // The answer replaces the stored one, which serves while settings are not ready.
    IsLastRemoteABTest_A.SetValue(group == "a");
    return IsLastRemoteABTest_A.Value();
}

void GAWrapper::StartRewardTimer(const std::string& adid) {
    currentRewardedVideoPlacement = adid;
    sdk::analytics::Service().StartTimer(adid);
}

int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    const int64_t elapsed = sdk::analytics::Service().StopTimer(adid);
    // Cleared after StopTimer, as `adid` may refer to this very string. It is emptied whichever
    // name was stopped.
    currentRewardedVideoPlacement.clear();
    return elapsed;
}

void GAWrapper::OnApplicationPause(bool paused) {
    if (currentRewardedVideoPlacement.empty()) return;
    if (paused) {
        sdk::analytics::Service().PauseTimer(currentRewardedVideoPlacement);
    } else {
        sdk::analytics::Service().ResumeTimer(currentRewardedVideoPlacement);
    }
}

int GAWrapper::GetRemoteInt(std::string_view key, int defaultValue, engine::IntRange range) {
    const sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    if (!service.IsRemoteConfigsReady()) return defaultValue;
    // A missing key yields the default's own text, which parses back to it; a default outside
    // `range` would be reported as a remote fault.
    const std::string text = service.GetRemoteConfigsValueAsString(key, N(defaultValue));
    if (const auto value = engine::ParseInt(text, range)) return *value;
    // Text that is no integer at all gives the default silently, as it always has; one outside the range
    // is a fault of the remote settings.
    if (engine::ParseInt(text)) ReportOutOfRange(key, text, range, defaultValue);
    return defaultValue;
}

bool GAWrapper::GetRemoteBool(std::string_view key, bool defaultValue) {
    const sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    if (service.IsRemoteConfigsReady()) {
        // The fallback is the flag's own text, which never parses: a missing key keeps the stored value.
        const std::string text = service.GetRemoteConfigsValueAsString(key, defaultValue ? "True" : "False");
        if (auto value = engine::ParseInt(text)) {
            // Keeps the number itself: a remote "2" is stored as 2 and reads as true.
            engine::Prefs::SetInt(key, *value);
            return *value != 0;
        }
    }
    // Also reached when settings are ready but the text is no integer. A value stored earlier wins
    // over the caller's default.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

std::string GAWrapper::GetRemoteString(std::string_view key, std::string_view defaultValue) {
    const sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    if (!service.IsRemoteConfigsReady()) return std::string(defaultValue);
    return service.GetRemoteConfigsValueAsString(key, defaultValue);
}

void GAWrapper::OnProgressionClickNextLevel(int levelNumber) {
    engine::Log::Info("next level:" + N(levelNumber));
    Send<"OnProgressionClickNextLevel">(levelNumber);
}

void GAWrapper::NewBusinessEvent(std::string_view, int, std::string_view, std::string_view, std::string_view,
                                 std::string_view, std::string_view) {}
void GAWrapper::NewBusinessEvent(std::string_view, int, std::string_view, std::string_view, std::string_view,
                                 std::string_view) {}
