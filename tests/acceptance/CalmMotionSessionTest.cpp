// Calm motion stored in the profile: a wrong board leaves the camera where it is and shows no flash, the
// fail card fades in at its full size instead of popping, and the success screen throws no confetti.
#include "SessionFixture.h"

namespace acceptance {
namespace {

class CalmMotionSessionTest : public SessionTest {
protected:
    void CalmMotion(bool on) {
        auto prefs = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("CalmMotion", on ? 1 : 0);
    }
};

// Level 1's fixed layout: left pictures 0, 1, 2 from the top, right pictures 2, 0, 1; row to row is wrong.
const std::string kFailLevelOne =
    "wait 1.2s\n" + SessionTest::Drag(0, 0, 0) + SessionTest::Drag(0, 1, 1) + SessionTest::Drag(0, 2, 2);

TEST_F(CalmMotionSessionTest, AWrongBoardLeavesTheCameraStillWithNoFlashAndTheCardFadesIn) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "lively");
        NoAdverts();
        fs::remove(PrefsPath());
        CalmMotion(calm);
        ASSERT_EQ(RunScript(kFailLevelOne + "wait 2\ndump first.json\nwait 3\ndump later.json\n").status, 0);
        const json first = Dump("first.json");
        ASSERT_TRUE(Has(first, "/Canvas/Popup/FailScreen"));
        EXPECT_EQ(ObjectAt(first, "/MainCamera")["fields"]["CameraShake"]["isRunning"], !calm);
        EXPECT_EQ(ObjectAt(first, "/ShakeFlash")["active"], !calm);
        const json card = ObjectAt(first, "/Canvas/Popup/FailScreen/Card")["rect"];
        EXPECT_EQ(card["w"].get<float>() == 620.f, calm) << "a pop starts the card small; a fade at its size";
        const json later = Dump("later.json");
        EXPECT_FALSE(ObjectAt(later, "/MainCamera").contains("rotation") && calm);
    }
}

TEST_F(CalmMotionSessionTest, TheSettingsSwitchStoresIt) {
    ASSERT_EQ(
        RunScript("wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 1s\n"
                  "tap @/Canvas/Top/SettingScreen/Panel/Calm\nwait 1s\nprefs prefs.json\nshot settings.png\n")
            .status,
        0);
    bool stored = false;
    const json prefs = Dump("prefs.json");
    for (const json& entry : prefs["entries"])
        if (entry["key"] == "CalmMotion") stored = entry["value"] == 1;
    EXPECT_TRUE(stored);
}

TEST_F(CalmMotionSessionTest, TheSuccessScreenThrowsNoConfetti) {
    NoAdverts();
    CalmMotion(true);
    ASSERT_EQ(RunScript("wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnPass\nwait 1s\n"
                        "dump success.json\n")
                  .status,
              0);
    const json success = Dump("success.json");
    ASSERT_TRUE(Has(success, "/Canvas/Popup/SuccScreen"));
    EXPECT_FALSE(Has(success, "/Canvas/Popup/SuccScreen/Card/Confetti"));
}

}  // namespace
}  // namespace acceptance
