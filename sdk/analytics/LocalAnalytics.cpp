/*
 * Turns each analytics call into a log line and a JSON event, and serves remote settings to the
 * game. The event methods build an object and pass it to Record, which appends it to the file, if
 * one is open, and then keeps it in memory. Timers live in a map by name and give their time back
 * from StopTimer; they log but record no event. Settings pass through SetRemoteSettings, which
 * checks them whole, replaces the old ones and then tells the subscribers.
 */
#include "sdk/analytics/LocalAnalytics.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace sdk::analytics {
namespace {

void Say(const std::string& line) {
    engine::Log::Info("analytics: " + line);
}

// Without a running engine the clock stands at 0, so a timer started and stopped that way gives 0
// ms.
double RealNow() {
    return engine::Runtime::HasCurrent() ? engine::Time::RealTime() : 0.0;
}

std::string JoinNames(std::span<const std::string> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ':';
        out += names[i];
    }
    return out;
}

// Going through Json gives the log the same number format as the events file: 5 is written "5.0"
// in both.
std::string AmountText(float amount) {
    engine::Json number = amount;
    return number.dump();
}

}  // namespace

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators, which is reported as a start.
    return "start";
}

std::string_view ToString(ResourceFlow flow) {
    return flow == ResourceFlow::Source ? "source" : "sink";
}

LocalAnalytics::LocalAnalytics(LocalAnalyticsOptions options) : options_(std::move(options)) {
    // An empty path is a choice and passes silently; a path that cannot be opened is logged.
    // Either way the object works on with the events in memory.
    if (options_.eventsPath.empty()) return;
    std::string error;
    if (!file_.Open(options_.eventsPath, options_.eventsFile, error)) {
        engine::Log::Error("analytics: cannot open the events file " + error +
                           "; events are kept in memory only");
    }
}

// The file is served first because the event is moved into events_ at the end. A Held outcome
// needs no message here, since EventsFile logs its own reasons. A failed write does not keep the
// event from being held in memory.
void LocalAnalytics::Record(engine::Json event) {
    if (file_.IsOpen()) {
        // Names and values may come from outside (a country code, a remote key): never throw on them.
        const std::string line = event.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + '\n';
        if (file_.Append(line) == EventsFile::Outcome::Failed) {
            if (!writeFailed_) {
                engine::Log::Error("analytics: writing to the events file " + options_.eventsPath +
                                   " failed (" + std::strerror(errno) +
                                   "); events that cannot be written are dropped");
            }
            writeFailed_ = true;  // a later write may succeed again (space freed); it is not logged again
        }
    }
    // With the default of 1024, the 1025th event first drops the oldest 512, which leaves 513 held
    // after it is added. The minimum of one matters for a cap of 1, where half would round down to
    // 0 and nothing would be dropped.
    if (options_.heldEvents == 0) return;
    // Dropping the older half at the cap keeps the cost of a drop spread over many events.
    if (events_.size() >= options_.heldEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(
                                                             std::max<size_t>(1, options_.heldEvents / 2)));
    events_.push_back(std::move(event));
}

void LocalAnalytics::Start() {
    if (started_) {
        Say("already started");
        return;
    }
    // Set before the rest so that a second call does nothing but log. It does not gate recording:
    // events sent before Start are kept too.
    started_ = true;
    Say(file_.IsOpen() ? "started, events to " + options_.eventsPath : "started, events in memory");
    Record({{"kind", "start"}});
    if (options_.settingsPath.empty()) {
        Say("no remote settings file: remote settings stay not ready");
    } else {
        // Subscribers are called from inside Start when the file loads, so they must be connected
        // earlier to hear this first notice. A load that fails has logged its reason and leaves
        // the settings not ready.
        LoadRemoteSettings(options_.settingsPath);
    }
}

void LocalAnalytics::DesignEvent(std::string_view eventName) {
    Say("design event " + std::string(eventName));
    Record({{"kind", "design"}, {"event", eventName}});
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, std::span<const std::string> names,
                                      std::optional<int> score) {
    // The names start as an explicit array so that an empty span still gives [] in the event.
    // Names "world" and "3" completed with a score of 50 log "progression complete world:3 score
    // 50"; without a score the event has no "score" key.
    engine::Json event = {
        {"kind", "progression"}, {"status", ToString(status)}, {"names", engine::Json::array()}};
    for (const std::string& name : names) event["names"].push_back(name);
    std::string line = "progression " + std::string(ToString(status)) + " " + JoinNames(names);
    if (score) {
        event["score"] = *score;
        line += " score " + std::to_string(*score);
    }
    Say(line);
    Record(std::move(event));
}

void LocalAnalytics::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                   std::string_view itemType, std::string_view itemId) {
    Say("resource " + std::string(ToString(flow)) + " " + AmountText(amount) + " " + std::string(currency) +
        " for " + std::string(itemType) + ":" + std::string(itemId));
    Record({{"kind", "resource"},
            {"flow", ToString(flow)},
            {"currency", currency},
            {"amount", amount},
            {"itemType", itemType},
            {"itemId", itemId}});
}

void LocalAnalytics::AppEvent(std::string_view source, std::string_view eventName) {
    Say("app event " + std::string(eventName) + " of " + std::string(source));
    Record({{"kind", "app"}, {"source", source}, {"event", eventName}});
}

void LocalAnalytics::SetCustomDimension01(std::string_view value) {
    Say("custom dimension 1 = " + std::string(value));
    Record({{"kind", "dimension"}, {"index", 1}, {"value", value}});
}

void LocalAnalytics::StartTimer(std::string_view name) {
    Timer& timer = timers_[std::string(name)];
    // Starting a name that already exists begins it afresh, and the time it had gathered is lost.
    timer = Timer{RealNow(), 0.0, true};
    Say("timer " + std::string(name) + " started");
}

void LocalAnalytics::PauseTimer(std::string_view name) {
    auto it = timers_.find(name);
    if (it == timers_.end() || !it->second.running) {
        Say("timer " + std::string(name) + " is not running; pause ignored");
        return;
    }
    // The stretch since the last start or resume is folded into elapsed. Started at 10.0 and
    // paused at 12.5 gives 2.5; resumed at 20.0 and stopped at 21.0 adds 1.0, so StopTimer returns
    // 3500.
    it->second.elapsed += RealNow() - it->second.started;
    it->second.running = false;
    Say("timer " + std::string(name) + " paused");
}

void LocalAnalytics::ResumeTimer(std::string_view name) {
    auto it = timers_.find(name);
    if (it == timers_.end() || it->second.running) {
        Say("timer " + std::string(name) + " is not paused; resume ignored");
        return;
    }
    // Only the start of the new stretch is set; elapsed keeps what the earlier ones gathered.
    it->second.started = RealNow();
    it->second.running = true;
    Say("timer " + std::string(name) + " resumed");
}

int64_t LocalAnalytics::StopTimer(std::string_view name) {
    auto it = timers_.find(name);
    if (it == timers_.end()) {
        Say("timer " + std::string(name) + " was never started; stop gives 0 ms");
        return 0;
    }
    double seconds = it->second.elapsed;
    // A paused timer already has its whole time in elapsed, so the pause itself is not counted.
    if (it->second.running) seconds += RealNow() - it->second.started;
    // The timer is forgotten, so a second stop of the same name gives 0.
    timers_.erase(it);
    const auto ms = static_cast<int64_t>(std::llround(seconds * 1000.0));
    Say("timer " + std::string(name) + " stopped after " + std::to_string(ms) + " ms");
    return ms;
}

std::string LocalAnalytics::GetRemoteConfigsValueAsString(std::string_view key,
                                                          std::string_view fallback) const {
    // The answer is a copy, so it stays valid when later settings replace the map. The fallback
    // serves both before the settings are ready and for a key they lack.
    if (!ready_) return std::string(fallback);
    auto it = settings_.find(key);
    return it != settings_.end() ? it->second : std::string(fallback);
}

engine::Connection LocalAnalytics::SubscribeRemoteConfigsUpdated(std::function<void()> callback) {
    return remoteConfigsUpdated_.Connect(std::move(callback));
}

bool LocalAnalytics::LoadRemoteSettings(const std::string& path) {
    engine::Json settings;
    std::string error;
    if (!engine::ReadJsonFile(path, settings, error)) {
        engine::Log::Error("analytics: remote settings " + path + " not loaded: " + error);
        return false;
    }
    return SetRemoteSettings(settings, path);
}

bool LocalAnalytics::SetRemoteSettings(const engine::Json& settings, std::string_view origin) {
    const std::string where(origin);
    if (!settings.is_object()) {
        engine::Log::Error("analytics: remote settings " + where +
                           " not loaded: the top level is not an object");
        return false;
    }
    // Values gather in a separate map, so a bad one found halfway leaves settings_ and ready_
    // untouched. Booleans, nulls, arrays and nested objects are refused.
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : settings.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number()) {
            // Numbers are kept as their JSON text, 3 as "3" and 0.5 as "0.5", since readers get
            // strings.
            values[key] = value.dump();
        } else {
            engine::Log::Error("analytics: remote settings " + where + " not loaded: the value of \"" + key +
                               "\" is not a string or a number");
            return false;
        }
    }
    // The new set replaces the old one whole: a key missing from it is gone, not kept. An empty
    // object is accepted and makes the settings ready with 0 keys.
    settings_ = std::move(values);
    ready_ = true;
    Say("remote settings ready: " + std::to_string(settings_.size()) + " keys from " + where);
    // Sent last so that a callback that reads a setting finds the new values and the ready flag in
    // place.
    remoteConfigsUpdated_.Invoke();
    return true;
}

}  // namespace sdk::analytics
