// Spoken lines played through the automation driver: the level's tip at its first start, a picture's name
// when it is pressed, the speak button, and the Voice switch, seen in the scene dump's audio section.
#include "SessionFixture.h"

namespace acceptance {
namespace {

// The helpers are static and work only on parsed dumps, so one test can compare several moments of
// a single run.
class VoiceSessionTest : public SessionTest {
protected:
    // Keeps the dump's order and any duplicates, so comparing with a one-name list also proves
    // that nothing else plays on that channel. A silent channel gives an empty list.
    static std::vector<std::string> Clips(const json& tree, const std::string& channel) {
        std::vector<std::string> names;
        for (const json& clip : tree["audio"])
            if (clip["channel"] == channel) names.push_back(clip["name"]);
        return names;
    }
    // Takes the first clip of that name on any channel. The -1.0 for a clip that is not dumped
    // cannot pass a check near 0.35 or 1.0.
    static double Volume(const json& tree, const std::string& name) {
        for (const json& clip : tree["audio"])
            if (clip["name"] == name) return clip["volume"];
        return -1.0;
    }
    // A missing key gives a JSON null, which equals neither 0 nor 1, so a preference that was
    // never written fails the comparison.
    static json Pref(const json& prefs, const std::string& key) {
        for (const auto& e : prefs["entries"])
            if (e["key"] == key) return e["value"];
        return nullptr;
    }
};

using Names = std::vector<std::string>;
const std::string kDog = SessionTest::Cell(0, true, 0);  // level 1's first left picture
constexpr const char* kPanel = "/Canvas/Top/SettingScreen/Panel";

TEST_F(VoiceSessionTest, TheTipIsSpokenAtTheFirstStartAndTheDogSaysItsNameWhenPressed) {
    // pressed.json is dumped between the down and the up, so the name must come from the press
    // itself and not from the release.
    RunResult run =
        RunScript("wait 1s\ndump start.json\ndown @" + kDog + "\ndump pressed.json\nup @" + kDog +
                  "\nwait 2s\ntap @/Canvas/GameScreen/BtnSpeak\ndump again.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The presses below rely on this cell holding the dog; with another picture there, the
    // expected clip name would be wrong.
    ASSERT_EQ(Pictures(Dump("start.json"), 0, true, 3)[0], "dog");
    EXPECT_EQ(Clips(Dump("start.json"), "voice"), Names{"tip.line"});
    EXPECT_EQ(Clips(Dump("pressed.json"), "voice"), Names{"picture.dog"}) << "the name cuts the tip short";
    EXPECT_EQ(Clips(Dump("again.json"), "voice"), Names{"tip.line"}) << "the speak button repeats the tip";
    EXPECT_EQ(Pref(Dump("prefs.json"), "TipsSpoken"), 1) << "the line levels' tip is remembered as spoken";

    // The next start of a line level keeps quiet.
    run = RunScript("wait 1s\ndump second.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Silence here depends on the preferences left by the first run, where TipsSpoken became 1.
    EXPECT_EQ(Clips(Dump("second.json"), "voice"), Names{});
}

TEST_F(VoiceSessionTest, EffectsAreLoweredUnderAVoiceAndVoiceOffSilencesVoicesOnly) {
    const std::string voice = std::string(kPanel) + "/Voice";
    // ducked.json follows the tap without a wait, while the click and the tip still overlap. The
    // half second before the next tap lets the first click end; otherwise off.json could list
    // Button_01 twice.
    RunResult run = RunScript(
        "wait 1s\ntap @/Canvas/GameScreen/BtnSetting\ndump ducked.json\nwait 0.5s\n"
        "tap @" +
        voice + "\ndump off.json\nwait 0.5s\ntap @" + kPanel + "/BtnClose\nwait 0.5s\ndown @" + kDog +
        "\ndump pressed.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json ducked = Dump("ducked.json");
    EXPECT_EQ(Clips(ducked, "voice"), Names{"tip.line"});
    EXPECT_EQ(Clips(ducked, "effects"), Names{"Button_01"});
    EXPECT_NEAR(Volume(ducked, "Button_01"), 0.35, 1e-3) << "an effect under a voice is quieter";

    const json off = Dump("off.json");
    EXPECT_EQ(Clips(off, "voice"), Names{}) << "switching Voice off stops the line being spoken";
    EXPECT_EQ(Clips(off, "effects"), Names{"Button_01"}) << "effects still play";
    EXPECT_NEAR(Volume(off, "Button_01"), 1.0, 1e-3);
    EXPECT_EQ(ObjectAt(off, voice + "/VoiceSwitch")["animator"]["state"], "Off");
    EXPECT_EQ(Clips(Dump("pressed.json"), "voice"), Names{}) << "no name is spoken with Voice off";
    EXPECT_EQ(Pref(Dump("prefs.json"), "VoiceEnable"), 0);
}

TEST_F(VoiceSessionTest, TheSuccessTitleIsSpokenWhenTheScreenOpens) {
    // The three drags complete the level. The 0.7 s wait must be long enough for the screen to
    // open and short enough for its title to be still playing.
    RunResult run = RunScript("wait 1s\n" + Drag(0, 0, 1) + Drag(0, 1, 2) + Drag(0, 2, 0) +
                              "wait 0.7s\ndump opened.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json opened = Dump("opened.json");
    ASSERT_TRUE(Has(opened, "/Canvas/Popup/SuccScreen"));
    EXPECT_EQ(Clips(opened, "voice"), Names{"succ.title"});
}

}  // namespace
}  // namespace acceptance
