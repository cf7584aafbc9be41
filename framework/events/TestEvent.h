#pragma once
// The framework's own event: registered by every event manager under "EventName.Test"; it logs "test".
#include "framework/events/GEvent.h"

namespace framework {

class TestEvent final : public AEvent<> {
public:
    // The literal text, not the value of EventName::Test ("Test").
    static constexpr GEventAttribute Tags[] = {{"EventName.Test"}};
    void Run() override;
};

}  // namespace framework
