/*
 * Simulates an SDK start whose outcome, delay and refusal come from a configuration, and records
 * the calls it receives. Init posts a completion to the report queue, and the configured outcome
 * becomes the initialized state when that completion runs. ActivateApp counts only while that
 * state is set, so a caller waits for the completion first, unless the SDK was configured as
 * already started. Service creates the shared instance on demand and Install replaces it.
 */
#include "sdk/social/LocalSocialSdk.h"

#include <stdexcept>

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace sdk::social {
namespace {

std::unique_ptr<SocialSdk>& Installed() {
    static std::unique_ptr<SocialSdk> sdk;
    return sdk;
}

}  // namespace

SocialSdk& Service() {
    auto& sdk = Installed();
    if (!sdk) sdk = std::make_unique<LocalSocialSdk>();
    return *sdk;
}

// Destroys the previous instance, so a reference taken from Service earlier must not be used after
// this.
void Install(std::unique_ptr<SocialSdk> sdk) {
    Installed() = std::move(sdk);
}

bool LocalSocialConfig::Read(const engine::Json& root, const std::string& origin) {
    if (!root.is_object()) {
        engine::Log::Error(origin + ": the social SDK behaviour must be a JSON object");
        return false;
    }
    engine::JsonFields fields(root, origin);
    if (const engine::Json* start = fields.Object("start")) {
        engine::JsonFields startFields(*start, origin, "start.");
        startFields.Bool("succeed", startSucceeds);
        startFields.Number("delaySeconds", startDelaySeconds, {0.0, 3600.0});
        startFields.String("throwMessage", throwMessage);
        startFields.ReportUnknown();
        // The nested reader keeps its own fault state; this carries a fault inside "start" into
        // the result returned below.
        if (!startFields.Ok()) fields.MarkFailed();
    }
    fields.Bool("alreadyStarted", alreadyStarted);
    fields.String("appId", appId);
    fields.ReportUnknown();
    return fields.Ok();
}

bool LocalSocialConfig::LoadFromFile(const std::string& path) {
    engine::Json root;
    std::string error;
    if (!engine::ReadJsonFile(path, root, error)) {
        engine::Log::Error("social sdk: behaviour not loaded, defaults apply: " + error);
        return false;
    }
    return Read(root, path);
}

// config_ is declared before initialized_, so it is already filled when alreadyStarted is read
// from it.
LocalSocialSdk::LocalSocialSdk(LocalSocialConfig config)
    : config_(std::move(config)), initialized_(config_.alreadyStarted) {}

void LocalSocialSdk::Record(std::string call) {
    engine::Log::Info("social sdk: " + call);
    calls_.push_back(std::move(call));
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    Record("Init");
    // Thrown before any state changes: the call is recorded, but the earlier hide handler stays
    // and no completion is posted.
    if (!config_.throwMessage.empty()) throw std::runtime_error(config_.throwMessage);
    onHideUnity_ = std::move(onHideUnity);
    // After a failed start both flags are false, so another Init goes through the whole start
    // again.
    if (starting_ || initialized_) {
        // A second start changes nothing; its completion still comes, as the SDK promises one per call.
        reports_.Post(0.0, std::move(onInitComplete));
        return;
    }
    starting_ = true;
    reports_.Post(config_.startDelaySeconds, [this, done = std::move(onInitComplete)] {
        starting_ = false;
        initialized_ = config_.startSucceeds;
        engine::Log::Info(std::string("social sdk: start ") + (initialized_ ? "succeeded" : "failed"));
        if (done) done();
    });
}

void LocalSocialSdk::ActivateApp() {
    Record("ActivateApp");
    if (!initialized_) {
        engine::Log::Warning("social sdk: ActivateApp before the SDK started is dropped");
        return;
    }
    ++activations_;
}

void LocalSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    Record(std::string("SetAdvertiserTrackingEnabled ") + (enabled ? "true" : "false"));
}

void LocalSocialSdk::OnApplicationPause(bool paused) {
    if (!onHideUnity_) return;
    Record(std::string("game ") + (paused ? "hidden" : "shown"));
    // The handler takes "shown", the opposite of paused: going to the background passes false.
    onHideUnity_(!paused);
}

}  // namespace sdk::social
