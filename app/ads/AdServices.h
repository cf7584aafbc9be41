#pragma once
// Wiring of the outside ad services at start-up: the ad mediation stand-in with its behaviour file and
// its test adverts drawn over the game, the remote configuration stand-in with its source, and the
// device's country.
#include <string>

namespace app {

struct AdServicesOptions {
    std::string adNetworkPath;  // --ad-network: the mediation stand-in's behaviour (JSON); empty: defaults
    std::string
        remoteConfigSource;   // --remote-config: a JSON file or an http:// address; empty: nothing published
    std::string country;      // --country: overrides the locale's country; empty: the locale's
    bool drawAdverts = true;  // draw the adverts (off: they exist only as stand-in state)
    // Our own adverts (what players see) unless the behaviour file asks for the test adverts; scripted
    // runs pass false and get the labelled test adverts unless the file asks for ours.
    bool houseAdverts = true;
};

// Installs the services for this process; a faulty behaviour file is logged and the defaults apply.
void InstallAdServices(const AdServicesOptions& options);

// Installs the social network SDK stand-in with the behaviour file `socialSdkPath` (empty: its defaults;
// a faulty file is logged and the defaults apply) and forgets the attribution stand-in's calls.
void InstallMeasurementServices(const std::string& socialSdkPath);

}  // namespace app
