/*
 * Plays the remote configuration service inside the process with three maps: defaults, last
 * fetched values and active values. Fetch fills the fetched map from a file or a worker's
 * download, Activate copies it over the active map, and GetString reads active before defaults, so
 * a fetched value stays invisible until it is activated. Answers are posted to reports_, and the
 * maps and status that a fetch or activation settles change only when its report is delivered,
 * just before the caller's callback. Until then Info shows a fetch as pending.
 */
#include "sdk/remoteconfig/LocalRemoteConfig.h"

#include <ctime>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/HttpGet.h"
#include "sdk/remoteconfig/RemoteDocument.h"

namespace sdk::remoteconfig {
namespace {

void Say(const std::string& line) {
    engine::Log::Info("remoteconfig: " + line);
}

// Built on first use, so code that runs before Install still gets a working service, one without a
// source.
std::unique_ptr<RemoteConfigService>& Installed() {
    static std::unique_ptr<RemoteConfigService> service = std::make_unique<LocalRemoteConfig>();
    return service;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            break;
    }
    return "Pending";
}

std::string_view ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
        case FetchFailureReason::None:
            break;
    }
    return "None";
}

// Formats in UTC whatever the machine's time zone. The usual result is 23 characters long, which
// leaves room in the 32-byte buffer.
std::string FormatTime(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

RemoteConfigService& Service() {
    return *Installed();
}

// The old service is destroyed before a default replacement is built. References obtained earlier
// from Service() dangle after this call, so callers should ask for the service again.
void Install(std::unique_ptr<RemoteConfigService> service) {
    Installed().reset();
    Installed() = service ? std::move(service) : std::make_unique<LocalRemoteConfig>();
}

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigOptions options) : options_(std::move(options)) {}

// Takes the engine's clock while a runtime exists, so cache ages and throttle windows follow game
// time; the system clock serves code running without one.
TimePoint LocalRemoteConfig::WallNow() {
    return engine::Runtime::HasCurrent() ? engine::Time::Now() : std::chrono::system_clock::now();
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = options_.dependencies;
    reports_.Post(options_.answerSeconds, [status, done = std::move(done)] {
        Say("dependencies " + std::string(ToString(status)));
        done(status);
    });
}

// Replaces the whole set rather than merging: a key missing from the new map loses its default.
// The new defaults are readable at once, before done is called.
void LocalRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) {
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_.emplace(key, std::move(value));
    Say("defaults registered for " + std::to_string(defaults_.size()) + " keys");
    reports_.Post(options_.answerSeconds, std::move(done));
}

LocalRemoteConfig::~LocalRemoteConfig() = default;

// An empty source counts as success with no values, so a fetch without a source completes instead
// of failing.
bool LocalRemoteConfig::ReadFileSource(RemoteValues& values, std::string& error) const {
    values.clear();
    if (options_.source.empty()) return true;
    std::string text;
    return engine::ReadFileCapped(options_.source, options_.maxDocumentBytes, text, error) &&
           ParseRemoteDocument(text, options_.source, options_.maxDocumentBytes, values, error);
}

// The checks run in a fixed order: cache, throttle, fetch in flight, then the source itself. Only
// a call that passes all three takes a place in the throttle window, so cached or refused calls do
// not bring the limit closer.
void LocalRemoteConfig::Fetch(double cacheSeconds, std::function<void(TaskState)> done) {
    const TimePoint now = WallNow();
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // The age is counted from when the cached fetch began. With cacheSeconds 600, a fetch 599 s
    // old is reused and one 600 s old is not; zero or a negative value skips the cache.
    if (hasFetched_ && cacheSeconds > 0.0 &&
        std::chrono::duration<double>(now - info_.fetchTime).count() < cacheSeconds) {
        Say("fetch answered from the cache of " + FormatTime(info_.fetchTime));
        reports_.Post(options_.answerSeconds, [this, done = std::move(done)] {
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            done(TaskState::Completed);
        });
        return;
    }
    // A sliding window: starts at least one window old are dropped from the front, and the rest
    // are counted. With a limit of 5 and 3600 s, fetches at 0, 10, 20, 30 and 40 s make one at 100
    // s wait until 3600 s, when the first start expires.
    const auto window = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(options_.throttleWindowSeconds));
    while (!recentFetches_.empty() && now - recentFetches_.front() >= window) recentFetches_.pop_front();
    if (static_cast<int>(recentFetches_.size()) >= options_.throttleLimit) {
        // The deque can be empty here when throttleLimit is zero or less; front() would then be
        // undefined, so the end is reckoned from now.
        const TimePoint until = recentFetches_.empty() ? now + window : recentFetches_.front() + window;
        Say("fetch throttled until " + FormatTime(until));
        reports_.Post(options_.answerSeconds, [this, until, done = std::move(done)] {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            info_.throttledEndTime = until;
            done(TaskState::Faulted);
        });
        return;
    }
    // One worker at a time, since worker_, workerStarted_ and workerDone_ hold a single fetch.
    // This answer leaves info_ alone, so the status stays Pending until the running fetch settles
    // it.
    if (worker_ != nullptr) {
        // The service answers a second fetch while one is in flight with its pending status.
        Say("a fetch from " + options_.source + " is still in flight");
        reports_.Post(options_.answerSeconds, [done = std::move(done)] { done(TaskState::Faulted); });
        return;
    }
    // Recorded before the outcome is known, so failed fetches count against the throttle limit
    // too.
    recentFetches_.push_back(now);
    ++sourceReads_;
    if (IsHttpUrl(options_.source)) {
        HttpRequest request;
        request.url = options_.source;
        request.timeoutSeconds = options_.httpTimeoutSeconds;
        request.maxBodyBytes = options_.maxDocumentBytes;
        worker_ = std::make_unique<FetchWorker>(std::move(request));
        workerStarted_ = now;
        workerDone_ = std::move(done);
        // Zero delay still means a later delivery, so PollWorker first looks at the worker after
        // Fetch has returned.
        reports_.Post(0.0, [this] { PollWorker(); });
        return;
    }
    RemoteValues values;
    std::string error;
    const bool ok = ReadFileSource(values, error);
    Answer(ok, now, std::move(values), error, std::move(done));
}

void LocalRemoteConfig::PollWorker() {
    if (worker_ == nullptr) return;
    if (!worker_->Done()) {
        // Captures only `this`, so waiting costs no allocation per frame.
        reports_.Post(0.0, [this] { PollWorker(); });
        return;
    }
    // The outcome must be taken before the worker is destroyed. Clearing worker_ ahead of the
    // answer means a callback that fetches again is not told one is still in flight.
    FetchOutcome outcome = worker_->Take();
    worker_.reset();
    Answer(outcome.ok, workerStarted_, std::move(outcome.values), outcome.error, std::move(workerDone_));
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    workerDone_ = nullptr;
}

// Logs at once but defers the state change to the report. A failure keeps the earlier fetched_
// values, hasFetched_ and fetchTime, so old values can still be activated and can still satisfy
// the cache. The error text goes only to the log; the caller sees Faulted.
void LocalRemoteConfig::Answer(bool ok, TimePoint now, RemoteValues values, const std::string& error,
                               std::function<void(TaskState)> done) {
    if (ok) {
        Say("fetched " + std::to_string(values.size()) + " values" +
            (options_.source.empty() ? std::string(" (no source given)") : " from " + options_.source));
    } else {
        engine::Log::Error("remoteconfig: fetch from " + options_.source + " failed: " + error);
    }
    reports_.Post(options_.answerSeconds,
                  [this, ok, now, values = std::move(values), done = std::move(done)] {
                      if (ok) {
                          fetched_ = values;
                          hasFetched_ = true;
                          info_.lastFetchStatus = LastFetchStatus::Success;
                          info_.lastFetchFailureReason = FetchFailureReason::None;
                          info_.fetchTime = now;
                      } else {
                          info_.lastFetchStatus = LastFetchStatus::Failure;
                          info_.lastFetchFailureReason = FetchFailureReason::Error;
                      }
                      // Called last, so the callback already sees the new Info() and may call
                      // Activate straight away.
                      done(ok ? TaskState::Completed : TaskState::Faulted);
                  });
}

// The comparison happens at delivery, so a fetch answered between the call and the report is
// included. Before any successful fetch active_ is left alone and done gets false; refetching
// identical values, or a first document with no keys, also gives false.
void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
    reports_.Post(options_.answerSeconds, [this, done = std::move(done)] {
        const bool changed = hasFetched_ && fetched_ != active_;
        if (hasFetched_) active_ = fetched_;
        Say(changed ? "fetched values activated" : "activation changed nothing");
        if (done) done(changed);
    });
}

// Falls back key by key, so a document may override only some defaults. A key activated with an
// empty text counts as found and hides its default. The maps' std::less<> comparator lets find
// take the string_view without building a string.
std::string LocalRemoteConfig::GetString(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

void LocalRemoteConfig::LogAppEvent(std::string_view name) {
    Say("app event " + std::string(name));
    sdk::analytics::Service().AppEvent("remoteconfig", name);
}

}  // namespace sdk::remoteconfig
