#pragma once
// Connects the install-attribution service at every start and reports its connections to the analytics
// catalogue: the first start of an install once as an "old" connection, and every return to the
// foreground as a visit to the main page.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/AttrValue.h"

class AttributionScript : public engine::Component {
public:
    framework::BoolAttrValue AttributionHasConnected{"AttributionHasConnected", false};
    std::string m_apiKey;  // set from the services settings

    void AttributionConnectCheck();
    void AttributionConnect();
    // The game went to the background (true) or came back (false).
    void OnApplicationPause(bool pauseStatus);

    // Hands the host's pause notice to every live copy (the scenes hold one).
    static void NotifyApplicationPause(bool pauseStatus);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline std::vector<AttributionScript*> live_;
};
