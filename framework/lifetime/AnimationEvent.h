#pragma once
// Relays the calls that animation clips make at marked frames (by operation name, with the event's number
// or text) to callback lists wired in the scene.
#include <string>

#include "engine/scene/Component.h"
#include "framework/Multicast.h"

namespace G {

class AnimationEvent : public engine::Component {
public:
    framework::Multicast<int> onAnimEvent;
    framework::Multicast<> onAnimFinished;
    framework::Multicast<int> onAnimFinishedMsgid;
    framework::Multicast<const std::string&> onAnimFinishedMsg;

    void OnAnimEvent(int msg);
    void OnAnimFinished();
    void OnAnimFinishedMsgid(int msgid);
    void OnAnimFinishedMsg(const std::string& msg);

protected:
    void Awake() override;
};

}  // namespace G
