// The settings screen played through the automation driver on a fresh profile: opened from a level and
// from the hall, its switches at their end pose, sound off stored, applied and reported, and the sound
// and vibration buttons in the hall showing and changing the same settings.
#include "SessionFixture.h"

namespace acceptance {
namespace {

// Each test here writes one script, plays it in a single run and reads the dumps afterwards, so a
// dump's name stands for a moment of the script. That lets a check compare two moments, such as a
// knob's place in off.json and in hall.json.
class SettingsSessionTest : public SessionTest {
protected:
    // A key that is not stored gives JSON null, which equals no number, so a comparison with 0
    // fails instead of passing by accident.
    static json Pref(const json& prefs, const std::string& key) {
        for (const auto& e : prefs["entries"])
            if (e["key"] == key) return e["value"];
        return nullptr;
    }
    // A path missing from the dump ends as JSON null, and turning that into a string throws, so
    // the test stops there rather than comparing an empty state.
    static std::string State(const json& tree, const std::string& path) {
        return ObjectAt(tree, path)["animator"]["state"];
    }
};

constexpr const char* kScreen = "/Canvas/Top/SettingScreen/Panel";

TEST_F(SettingsSessionTest, RateFadesItsWholeFaceWhilePressedAndOpensTheStorePageOnce) {
    const std::string rate = std::string(kScreen) + "/BtnRate";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. The tap is split into down and up with 0.3 s between them, which
    // leaves time to dump the pressed face.
    std::ofstream(dir / "session.script") << "wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 0.5s\n"
                                             "dump open.json\ndown @" +
                                                 rate +
                                                 "\nwait 0.3s\ndump pressed.json\n"
                                                 "shot pressed.png\nup @" +
                                                 rate + "\nwait 0.3s\ndump released.json\n";
    // The store page's line is an information line: the log file has it, the terminal does not.
    const RunResult run = Run({"--headless", "--script", "session.script", "--prefs", PrefsPath(), "--events",
                               EventsPath(), "--shots", "shots", "--log", "play.log"});
    // Stops the test here, because a failed run may leave no dumps, and parsing the empty text of
    // an absent file throws.
    ASSERT_EQ(run.status, 0) << run.output;
    const json open = Dump("open.json");
    const json pressed = Dump("pressed.json");
    const json released = Dump("released.json");
    // The empty part is the button itself, the other two are its children: the press has to tint
    // the three together.
    for (const std::string part : {"", "/Icon", "/Label"}) {
        EXPECT_FALSE(ObjectAt(open, rate + part).contains("tint")) << part << " starts untinted";
        const json tint = ObjectAt(pressed, rate + part)["tint"];
        ASSERT_TRUE(tint.is_array()) << part << " fades with the press";
        EXPECT_NEAR(tint[0].get<double>(), 0.784, 1e-3) << part;
        // Compares whole values, so a tint still on its way back and one that is gone (null) both
        // count as changed.
        EXPECT_NE(ObjectAt(released, rate + part)["tint"], tint) << part << " fades back on release";
    }
    const std::string opened = "url: would open market://details?id=com.pairlink.puzzle";
    const std::string log = ReadFile(dir / "play.log");
    const size_t first = log.find(opened);
    EXPECT_NE(first, std::string::npos) << log;
    // The search resumes one character after the first hit. If there was no hit, npos + 1 wraps to
    // 0 and the whole log is searched again, so just the check above fails.
    EXPECT_EQ(log.find(opened, first + 1), std::string::npos) << "one click, one store page";
}

TEST_F(SettingsSessionTest, SoundOffFromALevelThenSeenFromTheHall) {
    const std::string panel = kScreen;
    // Sound is changed on the settings screen and vibration by the hall's own button, so the last
    // dump shows both routes ending in the same switches.
    RunResult run = RunScript(
        "wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 0.5s\ndump open.json\n"
        "tap @" +
        panel +
        "/Sound\nwait 0.5s\ndump off.json\nprefs prefs.json\n"
        "tap @" +
        panel +
        "/BtnClose\nwait 0.5s\ndump closed.json\n"
        "tap @/Canvas/GameScreen/BtnBack\nwait 0.5s\ntap @/Canvas/MainScreen/BtnVibrate\nwait 2\n"
        "tap @/Canvas/MainScreen/BtnSetting\nwait 0.5s\ndump hall.json\n");
    ASSERT_EQ(run.status, 0) << run.output;

    const json open = Dump("open.json");
    EXPECT_EQ(State(open, panel + "/Sound/SoundSwitch"), "On");
    EXPECT_EQ(State(open, panel + "/Vibrator/VibratorSwitch"), "On");
    EXPECT_EQ(ObjectAt(open, panel + "/Sound/SoundSwitch/Knob")["rect"]["x"],
              ObjectAt(open, panel + "/Vibrator/VibratorSwitch/Knob")["rect"]["x"])
        << "both knobs at the same end";

    const json off = Dump("off.json");
    EXPECT_EQ(State(off, panel + "/Sound/SoundSwitch"), "Off");
    EXPECT_EQ(ObjectAt(off, panel + "/Sound/Icon")["picture"], "ui_sound_off");
    EXPECT_EQ(off["listenerVolume"], 0.0);
    EXPECT_EQ(Pref(Dump("prefs.json"), "SoundEnable"), 0);
    const auto events = GameEvents();
    // The events file is read after the whole run, so reopening the screen later must not report
    // the sound a second time.
    EXPECT_EQ(std::count(events.begin(), events.end(), "design homepage:set:sound"), 1);

    const json closed = Dump("closed.json");
    EXPECT_FALSE(Has(closed, "/Canvas/Top/SettingScreen"));
    EXPECT_EQ(closed["timeScale"], 1.0);

    const json hall = Dump("hall.json");
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen/BtnSound/Icon")["picture"], "ui_sound_off");
    EXPECT_EQ(State(hall, panel + "/Sound/SoundSwitch"), "Off");
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen/BtnVibrate/Icon")["picture"], "ui_vibrate_off");
    EXPECT_EQ(State(hall, panel + "/Vibrator/VibratorSwitch"), "Off") << "the hall's vibration button";
    // The knob must stand where it came to rest after the tap in off.json, although the screen was
    // closed and opened again in between.
    EXPECT_EQ(ObjectAt(hall, panel + "/Sound/SoundSwitch/Knob")["rect"]["x"],
              ObjectAt(off, panel + "/Sound/SoundSwitch/Knob")["rect"]["x"])
        << "reopened at the end pose";
}

}  // namespace
}  // namespace acceptance
