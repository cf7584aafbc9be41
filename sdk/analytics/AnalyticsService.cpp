/*
 * Keeps the process-wide analytics service in a function-local static, built on first use so that
 * Service() has one to return before Install is called.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "sdk/analytics/LocalAnalytics.h"

namespace sdk::analytics {
namespace {

std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service = std::make_unique<LocalAnalytics>();
    return service;
}

}  // namespace

AnalyticsService& Service() {
    return *Installed();
}

// Replacing the service destroys the old one, so references obtained earlier from Service() must
// not be kept across this call.
void Install(std::unique_ptr<AnalyticsService> service) {
    Installed() = service ? std::move(service) : std::make_unique<LocalAnalytics>();
}

}  // namespace sdk::analytics
