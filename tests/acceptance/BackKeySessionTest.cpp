// The back key (Esc, the phone's back) played through the built program: out of play to the hall, the
// hall's quit question, and what each popup does with it.
#include "SessionFixture.h"

namespace acceptance {
namespace {

class BackKeySessionTest : public SessionTest {
protected:
    // Level 1's fixed layout: left rows 0, 1, 2 pair with right rows 1, 2, 0.
    static std::string SolveLevelOne() { return Drag(0, 0, 1) + Drag(0, 1, 2) + Drag(0, 2, 0); }
};

TEST_F(BackKeySessionTest, BackLeavesPlayForTheHallWhichAsksBeforeQuitting) {
    SetLevel(2);
    RunResult run = RunScript(
        "wait 1s\nkey Escape\nwait 2\ndump hall.json\n"
        "key Escape\nwait 2\ndump ask.json\n"
        "key Escape\nwait 2\ndump asked-twice.json\n"
        "key Escape\nwait 2\ntap @/Canvas/Popup/QuitConfirm/Card/BtnStay\nwait 2\ndump stayed.json\n"
        "key Escape\nwait 2\nshot quit-confirm.png\ntap @/Canvas/Popup/QuitConfirm/Card/BtnQuit\n"
        "wait 2\ndump after-quit.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json hall = Dump("hall.json");
    EXPECT_EQ(hall["game"]["state"], "Hall");
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen")["active"], true);
    EXPECT_FALSE(Has(hall, "/Canvas/Popup/QuitConfirm")) << "the first press only leaves the level";

    const json ask = Dump("ask.json");
    EXPECT_EQ(ask["game"]["state"], "Hall");
    ASSERT_TRUE(Has(ask, "/Canvas/Popup/QuitConfirm"));
    EXPECT_EQ(ObjectAt(ask, "/Canvas/Popup/QuitConfirm/Card/Title")["text"], "Leave Pairlink?");
    for (const char* name : {"asked-twice.json", "stayed.json"}) {
        const json tree = Dump(name);
        EXPECT_FALSE(Has(tree, "/Canvas/Popup/QuitConfirm")) << name;
        EXPECT_EQ(ObjectAt(tree, "/Canvas/MainScreen")["active"], true) << name;
    }
    EXPECT_TRUE(fs::exists(dir / "shots" / "quit-confirm.png"));
    EXPECT_FALSE(fs::exists(dir / "after-quit.json")) << "Quit ends the run after its frame";
}

TEST_F(BackKeySessionTest, BackDuringTheSuccessWaitDoesNothingAndOnTheSuccessScreenGoesOn) {
    NoAdverts();
    RunResult run = RunScript("wait 1s\n" + SolveLevelOne() +
                              "tap @/Canvas/GameScreen/BtnBack\nwait 1s\ndump success.json\n"
                              "wait 1s\nkey Escape\nwait 1s\ndump next.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json success = Dump("success.json");
    EXPECT_EQ(success["game"]["state"], "Result");
    EXPECT_EQ(ObjectAt(success, "/Canvas/MainScreen")["active"], false) << "no hall under the result";
    EXPECT_TRUE(Has(success, "/Canvas/Popup/SuccScreen"));

    const json next = Dump("next.json");
    EXPECT_EQ(next["game"]["state"], "Gaming");
    EXPECT_EQ(next["game"]["level"], 2);
    EXPECT_FALSE(Has(next, "/Canvas/Popup/SuccScreen"));
}

TEST_F(BackKeySessionTest, OnTheFailScreenBackWaitsForNoThanksThenDoesWhatItDoes) {
    NoAdverts();
    // Level 1 joined wrongly: every left row to the right row of the same height.
    RunResult run = RunScript("wait 1s\n" + Drag(0, 0, 0) + Drag(0, 1, 1) + Drag(0, 2, 2) +
                              "wait 2\nkey Escape\nwait 2\ndump early.json\n"
                              "wait 1.6s\nkey Escape\nwait 10\ndump retry.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json early = Dump("early.json");
    EXPECT_EQ(early["game"]["state"], "Result");
    EXPECT_TRUE(Has(early, "/Canvas/Popup/FailScreen")) << "no way out is offered yet";
    const json retry = Dump("retry.json");
    EXPECT_EQ(retry["game"]["state"], "Gaming");
    EXPECT_EQ(retry["game"]["level"], 1);
    EXPECT_FALSE(Has(retry, "/Canvas/Popup/FailScreen"));
}

}  // namespace
}  // namespace acceptance
