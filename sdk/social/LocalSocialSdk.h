#pragma once
// Local stand-in for the social network's app-events SDK: deterministic, configured by a JSON file
// (--social-sdk), logging every call it receives and recording it for tests. Its start completes through a
// ReportQueue, so the completion arrives on the main thread between frames, never inside Init. Example:
//   { "start": { "succeed": true, "delaySeconds": 0.3, "throwMessage": "" },
//     "alreadyStarted": false, "appId": "204118907361552" }
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "sdk/admediation/ReportQueue.h"
#include "sdk/social/SocialSdk.h"

namespace sdk::social {

struct LocalSocialConfig {
    bool startSucceeds = true;
    double startDelaySeconds = 0.3;
    std::string throwMessage;     // non-empty: Init itself throws with this text
    bool alreadyStarted = false;  // the SDK was started before the game asked (another plugin did it)
    std::string appId = "204118907361552";

    // Reads a configuration; every fault is one error line naming the origin and the field, and the faulty
    // field keeps its default. False when any fault was found.
    bool Read(const engine::Json& root, const std::string& origin);
    bool LoadFromFile(const std::string& path);
};

class LocalSocialSdk final : public SocialSdk {
public:
    explicit LocalSocialSdk(LocalSocialConfig config = {});

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    std::string AppId() const override { return config_.appId; }
    void OnApplicationPause(bool paused) override;

    // Every call received, oldest first ("Init", "ActivateApp", "SetAdvertiserTrackingEnabled true", ...).
    const std::vector<std::string>& Calls() const { return calls_; }
    int ActivationCount() const { return activations_; }

private:
    void Record(std::string call);

    LocalSocialConfig config_;
    bool initialized_ = false;
    bool starting_ = false;
    int activations_ = 0;
    std::function<void(bool)> onHideUnity_;
    std::vector<std::string> calls_;
    ReportQueue reports_{"SocialSdk"};
};

}  // namespace sdk::social
