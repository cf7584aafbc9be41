#pragma once
// The game analytics service as the game sees it: design, progression and resource events, a custom
// dimension, named timers and remote settings. The service itself lives outside the program; this is
// the interface the game calls, with our local implementation in LocalAnalytics.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace sdk::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

// "start", "complete", "fail".
std::string_view ToString(ProgressionStatus status);
// "source", "sink".
std::string_view ToString(ResourceFlow flow);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Starts the service; remote settings may become ready from here on.
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;

    // One design event: a name of segments joined by ":".
    virtual void DesignEvent(std::string_view eventName) = 0;
    // One progression event with one to three names and an optional score.
    virtual void ProgressionEvent(ProgressionStatus status, std::span<const std::string> names,
                                  std::optional<int> score = std::nullopt) = 0;
    // One resource event: gained (source) or spent (sink) `amount` of `currency` for an item.
    virtual void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                               std::string_view itemType, std::string_view itemId) = 0;
    // One app analytics event of another vendor's service (e.g. the remote configuration's), kept with
    // the game's events; nothing in the base.
    virtual void AppEvent(std::string_view /*source*/, std::string_view /*eventName*/) {}
    // Sets the first custom dimension, sent with the events that follow.
    virtual void SetCustomDimension01(std::string_view value) = 0;

    // Named timers over the runtime's real time; a pause keeps what has elapsed so far.
    virtual void StartTimer(std::string_view name) = 0;
    virtual void PauseTimer(std::string_view name) = 0;
    virtual void ResumeTimer(std::string_view name) = 0;
    // Stops the timer and returns its elapsed milliseconds; 0 for a timer that was never started.
    virtual int64_t StopTimer(std::string_view name) = 0;

    // Whether the remote settings have arrived.
    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of `key` as text; `fallback` when not ready or absent.
    virtual std::string GetRemoteConfigsValueAsString(std::string_view key,
                                                      std::string_view fallback) const = 0;
    // Subscribes to the notice that the remote settings were updated, for as long as the connection lives.
    virtual engine::Connection SubscribeRemoteConfigsUpdated(std::function<void()> callback) = 0;
};

// The installed service; before Install, an in-memory LocalAnalytics that records without a file.
AnalyticsService& Service();
// Installs the process-wide service; nullptr goes back to a fresh in-memory one.
void Install(std::unique_ptr<AnalyticsService> service);

}  // namespace sdk::analytics
