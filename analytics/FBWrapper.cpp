/*
 * Starts the social SDK, or just activates the app if the SDK is already running, and switches
 * advertiser tracking on along each path. Errors derived from std::exception are logged and go no
 * further, so the wrappers after this one still start.
 */
#include "analytics/FBWrapper.h"

#include <exception>

#include "engine/core/Log.h"
#include "sdk/social/SocialSdk.h"

void FBWrapper::Init() {
    sdk::social::SocialSdk& sdk = sdk::social::Service();
    try {
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            sdk.SetAdvertiserTrackingEnabled(true);
        } else {
            // The wrapper lives in Analysis's list for the whole run, so the callbacks may keep `this`.
            sdk.Init([this] { FB_InitCallback(); }, [this](bool isGameShown) { OnHideUnity(isGameShown); });
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("FBWrapper: the social SDK start raised an error: ") + e.what());
    }
}

void FBWrapper::FB_InitCallback() {
    sdk::social::SocialSdk& sdk = sdk::social::Service();
    // Needs its own try block: Init's block no longer covers a callback that runs after Init has
    // returned.
    try {
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            engine::Log::Info("FBWrapper: social SDK started, app id " + sdk.AppId());
        } else {
            engine::Log::Info("FBWrapper: social SDK failed to start");
        }
        // Outside the if, so the setting is also made after a failed start.
        sdk.SetAdvertiserTrackingEnabled(true);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("FBWrapper: the social SDK raised an error: ") + e.what());
    }
}

void FBWrapper::OnHideUnity(bool /*isGameShown*/) {
    try {
        // Set again on both hiding and showing, which is why the argument is ignored.
        sdk::social::Service().SetAdvertiserTrackingEnabled(true);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("FBWrapper: the social SDK raised an error: ") + e.what());
    }
}
