#pragma once
// Our stand-in for the game analytics service: deterministic, the newest events kept in memory for a
// reader and, when a file is given, every event appended to it as one JSON object per line (written per
// line; the file is rotated at a cap, see EventsFile). Remote settings come from a JSON file of key ->
// string or number; without one they never become ready.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/EventsFile.h"

namespace sdk::analytics {

struct LocalAnalyticsOptions {
    std::string eventsPath;    // empty: events stay in memory
    std::string settingsPath;  // empty: remote settings are never ready
    size_t heldEvents = 1024;  // the newest events kept in memory; a long run holds no more
    EventsFileLimits eventsFile;
};

class LocalAnalytics final : public AnalyticsService {
public:
    LocalAnalytics() = default;
    explicit LocalAnalytics(LocalAnalyticsOptions options);

    void Start() override;
    bool IsStarted() const override { return started_; }

    void DesignEvent(std::string_view eventName) override;
    void ProgressionEvent(ProgressionStatus status, std::span<const std::string> names,
                          std::optional<int> score = std::nullopt) override;
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) override;
    void AppEvent(std::string_view source, std::string_view eventName) override;
    void SetCustomDimension01(std::string_view value) override;

    void StartTimer(std::string_view name) override;
    void PauseTimer(std::string_view name) override;
    void ResumeTimer(std::string_view name) override;
    int64_t StopTimer(std::string_view name) override;

    bool IsRemoteConfigsReady() const override { return ready_; }
    std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view fallback) const override;
    engine::Connection SubscribeRemoteConfigsUpdated(std::function<void()> callback) override;

    // Reads remote settings from a file and, when it is sound, makes them ready and sends the update
    // notice. A fault is one error line naming the file and the fault; the settings are left as they were.
    bool LoadRemoteSettings(const std::string& path);
    // The same from a parsed object; `origin` names it in the error line.
    bool SetRemoteSettings(const engine::Json& settings, std::string_view origin);

    // The newest events recorded (also those written to the file), oldest first: at most heldEvents.
    const std::vector<engine::Json>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Whether the events file is open for writing.
    bool HasEventsFile() const { return file_.IsOpen(); }

private:
    struct Timer {
        double started = 0.0;  // real time of the last start or resume
        double elapsed = 0.0;  // seconds gathered before the last pause
        bool running = false;
    };
    void Record(engine::Json event);

    LocalAnalyticsOptions options_;
    EventsFile file_;
    bool writeFailed_ = false;  // logged once
    bool started_ = false;
    bool ready_ = false;
    std::map<std::string, std::string, std::less<>> settings_;
    std::map<std::string, Timer, std::less<>> timers_;
    engine::Signal<> remoteConfigsUpdated_;
    std::vector<engine::Json> events_;
};

}  // namespace sdk::analytics
