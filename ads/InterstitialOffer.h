#pragma once
// The one way a screen offers an interstitial between two steps of play: ask the scheduler whether one
// may show at this level, record it when it has played, then go on with the game.
#include <functional>

struct InterstitialOffer {
    int level = 0;                    // the level the offer is made at; pacing is judged on it
    const char* announce = nullptr;   // a literal logged just before the advert is requested, or none
    std::function<int()> shownLevel;  // the level to record once it has played; unset: `level`
    std::function<void()> onShown;    // runs after the record, only when an advert played
    std::function<void()> goOn;       // runs exactly once: at once when no advert may show, else after it
};

// Makes the offer. Without a scheduler, or when pacing forbids an interstitial, `goOn` runs at once.
void OfferInterstitial(InterstitialOffer offer);
