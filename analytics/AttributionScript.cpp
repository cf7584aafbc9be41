/*
 * Keeps itself alive across scenes, then on Start sends the connect events and connects the
 * client. A static list of live copies carries the host's pause notice to each of them. Awake has
 * to come first, because Start reads the stored flag that Awake initialises.
 */
#include "analytics/AttributionScript.h"

#include <algorithm>

#include "analytics/GAWrapper.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "sdk/attribution/AttributionSdk.h"

void AttributionScript::Awake() {
    engine::DontDestroyOnLoad(Object());
    AttributionHasConnected.Init();
    live_.push_back(this);
}

void AttributionScript::OnDestroy() {
    // Leaving the pointer in the list would make the next pause notice call a destroyed object.
    std::erase(live_, this);
}

void AttributionScript::Start() {
    AttributionConnectCheck();
}

void AttributionScript::AttributionConnectCheck() {
    if (!AttributionHasConnected.Value()) {
        AttributionHasConnected.SetValue(true);
        if (GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_Attribution_Connect_Old();
    }
    AttributionConnect();
}

void AttributionScript::AttributionConnect() {
    // Sent before the key check, so this event counts attempts, including those that stop for want
    // of a key.
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_Attribution_Connect();
    if (m_apiKey.empty()) {
        engine::Log::Warning(
            "AttributionScript: no API key is configured; the attribution service is not "
            "connected");
        return;
    }
    sdk::attribution::AttributionClient& client = sdk::attribution::GetInstance(m_apiKey);
    client.SetAppStoreType(sdk::attribution::AppStore::GooglePlay);
    client.Connect();
}

void AttributionScript::OnApplicationPause(bool pauseStatus) {
    // Going to the background sends nothing.
    if (!pauseStatus && GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_Attribution_On_MainPage();
}

void AttributionScript::NotifyApplicationPause(bool pauseStatus) {
    // By index: a handler may not add copies, but the list must not be walked by iterator regardless.
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->OnApplicationPause(pauseStatus);
}
