#pragma once
// Our stand-in for the remote configuration service: the published values come from a JSON file or an
// http:// address (--remote-config), a JSON object of key -> value (a string, or any JSON value, which
// is read as its JSON text). Answers are delivered through a ReportQueue. Fetches are throttled past a
// number per time window, as the real service does. An unreachable source or a malformed document is a
// failed fetch with a log line.
#include <deque>
#include <map>
#include <string>

#include "sdk/admediation/ReportQueue.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk::remoteconfig {

struct LocalRemoteConfigOptions {
    std::string source;  // a file path or an http:// address; empty: nothing is published
    DependencyStatus dependencies = DependencyStatus::Available;
    double answerSeconds = 0.0;       // real time before each answer (at the earliest the next frame)
    double httpTimeoutSeconds = 3.0;  // the whole request, connection included
    int throttleLimit = 5;            // fetches from the source within one window
    double throttleWindowSeconds = 3600.0;
};

class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(LocalRemoteConfigOptions options = {});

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
    // Reads the source; false (with `error`) when it cannot be read or is not a sound document.
    bool ReadSource(std::map<std::string, std::string, std::less<>>& values, std::string& error) const;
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
};

}  // namespace sdk::remoteconfig
