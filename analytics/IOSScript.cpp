/*
 * Writes one log line at start and checks nothing.
 */
#include "analytics/IOSScript.h"

#include "engine/core/Log.h"

void IOSScript::Start() {
    engine::Log::Info("IOSScript: the tracking-transparency status is not checked: the platform is not iOS");
}
