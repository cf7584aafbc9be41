#pragma once
// The tracking-consent step of iOS builds; on this platform there is none to wait for.
#include "engine/scene/Component.h"

class IOSScript : public engine::Component {
public:
    // Whether the tracking-consent question has been answered; always, here.
    static bool IsIDFAFinished() { return true; }

protected:
    void Start() override;
};
