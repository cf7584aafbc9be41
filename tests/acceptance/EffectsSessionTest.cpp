// The effects a player sees around a level, played by the built program.
#include "SessionFixture.h"

namespace acceptance {
namespace {

// Plays level 1 to its end through a script, goes on from the success card, and judges the effects
// from JSON dumps of the object tree. A dump holds one moment, so the waits decide what it can
// show: shifting them, or the effects' timing, changes the result.
class EffectsSessionTest : public SessionTest {};

// Level 1's fixed layout: left pictures 0, 1, 2 from the top, right pictures 2, 0, 1.
const std::string kSolveLevelOne = "wait 1.2s\n" + SessionTest::Drag(0, 0, 1) + SessionTest::Drag(0, 1, 2) +
                                   SessionTest::Drag(0, 2, 0) + "wait 1.8s\n";

TEST_F(EffectsSessionTest, NextFloatsTheCoinCreditOverTheNextLevelUntilItRemovesItself) {
    NoAdverts();
    const RunResult run = RunScript(kSolveLevelOne +
                                    "tap @/Canvas/Popup/SuccScreen/Card/BtnNext\nwait 2\ndump credit.json\n"
                                    "wait 1s\ndump later.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json credit = ObjectAt(Dump("credit.json"), "/Canvas/Top/PlusCoins");
    // Stops here on a missing object, since indexing a null const JSON value would throw instead
    // of failing neatly.
    ASSERT_FALSE(credit.is_null());
    EXPECT_EQ(credit["text"], "+10");
    EXPECT_EQ(credit["fields"]["AutoDestroy"]["delay"], 0.9f);
    // The delay of 0.9 is shorter than the 1s between the two dumps, so the credit must be gone by
    // the second.
    EXPECT_FALSE(Has(Dump("later.json"), "/Canvas/Top/PlusCoins"));
}

TEST_F(EffectsSessionTest, ConfettiBurstsOverTheSuccessCardAndSparklesTrailTheFlyingCoins) {
    NoAdverts();
    const RunResult run =
        RunScript(kSolveLevelOne +
                  "dump success.json\ntap @/Canvas/Popup/SuccScreen/Card/BtnCoinReward\nwait 1s\n"
                  "tap @/CoinRewardCanvas/Panel/BtnNoThank\nwait 0.6s\ndump fly.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json success = Dump("success.json");
    const std::string confetti = "/Canvas/Popup/SuccScreen/Card/Confetti";
    EXPECT_GT(ObjectAt(success, confetti)["particles"]["count"], 50);
    EXPECT_EQ(ObjectAt(success, confetti + "/[UIParticle] Trail")["active"], true) << "the trails' companion";

    const json fly = Dump("fly.json");
    // Adds up the active emitters, so three with 8 particles pass at 24 though none would alone.
    int sparkles = 0;
    for (const auto& o : fly["objects"])
        if (o["name"] == "Sparkles" && o["active"] == true) sparkles += o["particles"]["count"].get<int>();
    EXPECT_GT(sparkles, 20);
}

}  // namespace
}  // namespace acceptance
