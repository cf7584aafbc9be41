/*
 * Checks the offer of an interstitial between levels: whether an advert is requested, and that the
 * game goes on exactly once either way. The offer is made to a real scheduler with one fake unit,
 * or with no scheduler at all. When no advert is requested the game continues inside the call,
 * otherwise after the task's outcome some frames later. A played advert is recorded as the
 * scheduler's last interstitial level.
 */
#include <chrono>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "ads/InterstitialOffer.h"
#include "engine/core/Log.h"

namespace adstest {
namespace {

using namespace std::chrono_literals;
using InterstitialOfferTest = AdsFixture;

TEST_F(InterstitialOfferTest, GoOnRunsExactlyOnceAndOnlyAPlayedAdvertIsRecorded) {
    struct Case {
        const char* name;
        bool scheduler;  // false: no ad scheduler in the scene
        const char* unit;
        int level;
        bool requested;  // false: the game goes on at once, inside the offer
        bool shown;
    };
    const Case cases[] = {
        {"no scheduler", false, "ready-1", 5, false, false},
        {"pacing forbids it", true, "ready-1", 2, false, false},
        {"shown", true, "ready-1", 5, true, true},
        {"not shown", true, "empty-1", 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ads* ads = nullptr;
        if (c.scheduler) {
            ads = &MakeAds({Fake(Advertiser::AdMob)});
            ads->ParamFactories.push_back({Advertiser::AdMob, [unit = std::string(c.unit)] {
                                               AdSdkParam p;
                                               p.Units[AdPlacement::Interstitial] = {unit};
                                               return p;
                                           }});
            Frames(2);  // the providers start
            // An hour passes so that elapsed time does not hold the offer back. The "pacing
            // forbids it" and "shown" rows differ just in level, 2 against 5, so the level decides
            // between them.
            clock->Advance(1h);
        }
        const int lastBefore = ads != nullptr ? ads->m_lastInterstitialLevel : 0;

        int goOn = 0;
        int shown = 0;
        engine::ScopedLogCapture log;
        OfferInterstitial({.level = c.level,
                           .announce = "Play ads",
                           .onShown = [&] { ++shown; },
                           .goOn =
                               [&] {
                                   ++goOn;
                                   // Whoever goes on sees the advert already recorded.
                                   if (c.shown) {
                                       // Recording comes before goOn, so code that makes its next
                                       // offer from there is already paced by this advert.
                                       EXPECT_EQ(ads->m_lastInterstitialLevel, c.level);
                                   }
                               }});
        // A requested advert leaves goOn waiting, because the outcome cannot arrive before a frame
        // has run.
        EXPECT_EQ(goOn, c.requested ? 0 : 1);
        EXPECT_EQ(log.Contains("Play ads"), c.requested) << "announced only when requested";
        // More frames than the single-unit walk needs, so a repeated goOn would show up as well.
        Frames(5);
        EXPECT_EQ(goOn, 1);
        EXPECT_EQ(shown, c.shown ? 1 : 0);
        if (ads != nullptr) {
            // A failed advert leaves the recorded level as it was, so it does not use up the
            // pacing.
            EXPECT_EQ(ads->m_lastInterstitialLevel, c.shown ? c.level : lastBefore);
            EXPECT_TRUE(ads->m_tasks.empty());
            // Clears the way for the next row's scheduler, which would otherwise destroy itself as
            // a duplicate.
            engine::Destroy(&ads->Object());
            Frames(1);
        }
    }
}

// The level argument, 5, serves the decision to request, and shownLevel is asked when the outcome
// arrives, so 6 is recorded. The offer also leaves out announce, onShown and goOn, which shows
// that they are optional.
TEST_F(InterstitialOfferTest, TheShownLevelIsReadWhenTheAdvertHasPlayed) {
    Ads& ads = MakeAds({Fake(Advertiser::AdMob)});
    ads.ParamFactories.push_back({Advertiser::AdMob, [] {
                                      AdSdkParam p;
                                      p.Units[AdPlacement::Interstitial] = {"ready-1"};
                                      return p;
                                  }});
    Frames(2);
    clock->Advance(1h);
    int current = 5;
    OfferInterstitial({.level = current, .shownLevel = [&] { return current; }});
    current = 6;  // the player moved on before the advert reported back
    Frames(2);
    EXPECT_EQ(ads.m_lastInterstitialLevel, 6);
}

}  // namespace
}  // namespace adstest
