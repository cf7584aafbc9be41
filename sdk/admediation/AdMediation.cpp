/*
 * Holds the one process-wide mediation SDK, which Sdk hands out by reference and Install replaces,
 * and names the location and consent codes. A reference from Sdk ends with the next Install, so it
 * must not be kept across one.
 */
#include "sdk/admediation/AdMediation.h"

#include "sdk/admediation/LocalMediation.h"

namespace sdk::admediation {
namespace {

std::unique_ptr<MediationSdk>& Installed() {
    // Made on first use, so Sdk works without an earlier Install.
    static std::unique_ptr<MediationSdk> sdk = std::make_unique<LocalMediation>();
    return sdk;
}

}  // namespace

std::string_view ToString(UserLocation location) {
    switch (location) {
        case UserLocation::InEu:
            return "InEu";
        case UserLocation::OutsideEu:
            return "OutsideEu";
        case UserLocation::Unknown:
            break;
    }
    // Values outside the enum also end up here.
    return "Unknown";
}

std::string_view ToString(ConsentLevel level) {
    switch (level) {
        case ConsentLevel::Personalized:
            return "Personalized";
        case ConsentLevel::Nonpersonalized:
            return "Nonpersonalized";
        case ConsentLevel::Unknown:
            break;
    }
    return "Unknown";
}

MediationSdk& Sdk() {
    return *Installed();
}

void Install(std::unique_ptr<MediationSdk> sdk) {
    // The old SDK goes first, so that its pump is gone before the new one makes its own.
    Installed().reset();
    Installed() = sdk ? std::move(sdk) : std::make_unique<LocalMediation>();
}

}  // namespace sdk::admediation
