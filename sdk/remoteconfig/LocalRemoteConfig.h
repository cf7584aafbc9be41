#pragma once
// Our stand-in for the remote configuration service: the published values come from a JSON file or an
// http:// or https:// address (--remote-config), a JSON object of key -> value (a string, or any JSON
// value, which is read as its JSON text). Answers are delivered through a ReportQueue. A file is read at
// once, so scripted runs repeat exactly; an address is fetched and parsed on a worker thread while the
// game plays on, its outcome delivered between frames. Fetches are throttled past a number per time
// window, as the real service does. An unreachable source or a malformed document is a failed fetch
// with a log line.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/admediation/ReportQueue.h"
#include "sdk/remoteconfig/FetchWorker.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk::remoteconfig {

struct LocalRemoteConfigOptions {
    std::string source;  // a file path or an http:// address; empty: nothing is published
    DependencyStatus dependencies = DependencyStatus::Available;
    double answerSeconds = 0.0;       // real time before each answer (at the earliest the next frame)
    double httpTimeoutSeconds = 3.0;  // the whole request, name lookup and connection included
    // The four texts the game reads are under a kilobyte each; a document past this is refused (and an
    // endless body cut off) rather than parsed.
    size_t maxDocumentBytes = 256u << 10;
    int throttleLimit = 5;  // fetches from the source within one window
    double throttleWindowSeconds = 3600.0;
};

class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(LocalRemoteConfigOptions options = {});
    ~LocalRemoteConfig() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    const AppInstance& DefaultInstance() const override { return app_; }
    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) override;
    void Fetch(double cacheSeconds, std::function<void(TaskState)> done) override;
    void Activate(std::function<void(bool)> done) override;
    ConfigInfo Info() const override { return info_; }
    std::string GetString(std::string_view key) const override;
    void LogAppEvent(std::string_view name) override;

    const LocalRemoteConfigOptions& Options() const { return options_; }
    // How many fetches went to the source (cache hits and throttled fetches do not).
    int SourceReads() const { return sourceReads_; }

private:
    // Reads a file source; false (with `error`) when it cannot be read or is not a sound document.
    bool ReadFileSource(RemoteValues& values, std::string& error) const;
    // Logs the outcome and answers the fetch started at `started`.
    void Answer(bool ok, TimePoint started, RemoteValues values, const std::string& error,
                std::function<void(TaskState)> done);
    // Between frames while a worker fetches: answers once it is done, else looks again next frame.
    void PollWorker();
    static TimePoint WallNow();

    LocalRemoteConfigOptions options_;
    AppInstance app_{"default"};
    ReportQueue reports_{"RemoteConfig"};
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
    std::deque<TimePoint> recentFetches_;
    int sourceReads_ = 0;
    std::unique_ptr<FetchWorker> worker_;  // the fetch in flight from an address
    TimePoint workerStarted_{};
    std::function<void(TaskState)> workerDone_;
};

}  // namespace sdk::remoteconfig
