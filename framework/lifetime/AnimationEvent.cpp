/*
 * Passes animation clip messages on to the callback lists. Awake ties four operation names to the
 * handlers, which take the clip event's number or text and invoke the matching list.
 */
#include "framework/lifetime/AnimationEvent.h"

namespace G {

void AnimationEvent::Awake() {
    RegisterMessage("OnAnimEvent",
                    [this](const engine::MessageArgument& argument) { OnAnimEvent(argument.intParameter); });
    RegisterMessage("OnAnimFinished", [this] { OnAnimFinished(); });
    RegisterMessage("OnAnimFinishedMsgid", [this](const engine::MessageArgument& argument) {
        OnAnimFinishedMsgid(argument.intParameter);
    });
    RegisterMessage("OnAnimFinishedMsg", [this](const engine::MessageArgument& argument) {
        // The string lives just for this call, so a callback that keeps the text must copy it.
        OnAnimFinishedMsg(std::string(argument.stringParameter));
    });
}

// An empty list is the "absent" list: invoking it does nothing.
void AnimationEvent::OnAnimEvent(int msg) {
    onAnimEvent.Invoke(msg);
}
void AnimationEvent::OnAnimFinished() {
    onAnimFinished.Invoke();
}
void AnimationEvent::OnAnimFinishedMsgid(int msgid) {
    onAnimFinishedMsgid.Invoke(msgid);
}
void AnimationEvent::OnAnimFinishedMsg(const std::string& msg) {
    onAnimFinishedMsg.Invoke(msg);
}

}  // namespace G
