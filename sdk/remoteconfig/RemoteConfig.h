#pragma once
// The remote configuration service as the game sees it: a dependency check, defaults registered per key,
// a fetch with a cache lifetime, activation of what was fetched, the last fetch's status, string values
// by key, and the vendor's app analytics events. Every answer reaches its callback on the main thread,
// between frames. Our local implementation is LocalRemoteConfig.h.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sdk::remoteconfig {

enum class DependencyStatus {
    Available,
    UnavailableMissing,
    UnavailableDisabled,
    UnavailableUpdateRequired,
    UnavailableOther,  // unavailable for a reason not given
};
// How an asynchronous call ended.
enum class TaskState { Completed, Canceled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

std::string_view ToString(DependencyStatus status);
std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

using TimePoint = std::chrono::system_clock::time_point;
// "2026-12-23 15:13:13 UTC".
std::string FormatTime(TimePoint time);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    TimePoint fetchTime{};         // of the last successful fetch
    TimePoint throttledEndTime{};  // when a throttled service takes fetches again
};

// The service's default application instance.
struct AppInstance {
    std::string name;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Checks (and where it can, repairs) what the service needs.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual const AppInstance& DefaultInstance() const = 0;
    // Registers the value each key has until fetched values are activated.
    virtual void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
    // Fetches the published values, from a cache younger than `cacheSeconds` when there is one.
    virtual void Fetch(double cacheSeconds, std::function<void(TaskState)> done) = 0;
    // Makes the last fetched values the ones read; `done` tells whether anything changed.
    virtual void Activate(std::function<void(bool)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    // The value of a key: activated, else its default, else empty.
    virtual std::string GetString(std::string_view key) const = 0;
    // One event of the vendor's app analytics.
    virtual void LogAppEvent(std::string_view name) = 0;
};

// The installed service; a LocalRemoteConfig without a source until Install.
RemoteConfigService& Service();
// Installs the process-wide service; nullptr goes back to a fresh default one.
void Install(std::unique_ptr<RemoteConfigService> service);

}  // namespace sdk::remoteconfig
