/*
 * Logs one fixed line when the event runs without argument.
 */
#include "framework/events/TestEvent.h"

#include "engine/core/Log.h"

namespace framework {

void TestEvent::Run() {
    engine::Log::Info("test");
}

}  // namespace framework
