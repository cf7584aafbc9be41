#pragma once
// How the local ad mediation stand-in behaves, read from a JSON file (--ad-network), so that tests can
// make every branch of the ad code happen. The defaults start at once and fill every format after a
// short load. Example:
//   { "start": { "succeed": false, "delaySeconds": 0.5, "failMessage": "bad key" },
//     "location": "eu", "consent": "unknown", "consentAnswer": "personalized",
//     "banner": { "loadSeconds": 0.5, "fillRate": 1, "failShows": 0, "retrySeconds": 5, "refreshSeconds": 30
//     }, "interstitial": { "fillRate": 0.5, "failShows": 1, "showFailure": "video", "closeButtonSeconds": 3
//     }, "rewardedVideo": { "videoSeconds": 5, "autoCloseSeconds": 6 }, "adverts": "test" }
// "adverts" picks what the adverts show: "house" (our own games, what players see) or "test" (labelled
// test adverts with their unit ids, for tests and scripts); unset, the app decides.
#include <string>

#include "engine/core/Json.h"
#include "sdk/admediation/AdMediation.h"

namespace sdk::admediation {

struct FormatBehaviour {
    double loadSeconds = 0.5;         // from a load request to its outcome
    double fillRate = 1.0;            // share of loads that fill, spread evenly (0.5: every second load)
    int failShows = 0;                // this many first shows fail
    double retrySeconds = 5.0;        // after a load that did not fill
    double refreshSeconds = 30.0;     // banner: between refreshes while shown
    bool showFailureIsVideo = false;  // interstitial: a failing show reports a video failure
    double closeButtonSeconds = 3.0;  // interstitial: the close button appears after this
    double videoSeconds = 5.0;        // rewarded video: the countdown; the reward is earned at its end
    double autoCloseSeconds = -1.0;   // full-screen: closes by itself after this (-1: the player closes)
};

enum class AdvertLook { AppDefault, House, Test };

struct MediationConfig {
    bool startSucceeds = true;
    double startDelaySeconds = 0.2;
    std::string startFailMessage = "the test configuration refuses the start";
    UserLocation location = UserLocation::OutsideEu;
    double locationDelaySeconds = 0.1;
    ConsentLevel consent = ConsentLevel::Unknown;
    ConsentLevel consentAnswer = ConsentLevel::Personalized;  // what the user picks in the consent dialog
    FormatBehaviour banner;
    FormatBehaviour interstitial;
    FormatBehaviour rewardedVideo;
    AdvertLook adverts = AdvertLook::AppDefault;

    // Reads a configuration; every fault is one error line naming the origin and the field, and the
    // faulty field keeps its default. Waits are at most an hour, and what holds the screen (the close
    // button's delay, a video, an automatic close) at most 60 s. False when any fault was found.
    bool Read(const engine::Json& root, const std::string& origin);
    // The same from a file.
    bool LoadFromFile(const std::string& path);
};

}  // namespace sdk::admediation
