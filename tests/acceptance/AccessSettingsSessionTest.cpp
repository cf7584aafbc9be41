// The settings for players who do not drag with the right thumb: left-handed mirrors the bottom bars and
// the yard's steering wheel, one switch steps the focus by itself, and the focus ring can stay shown after
// a touch. Each is stored in the profile and takes effect while the settings screen is still open.
#include "SessionFixture.h"
#include "support/CaptionCheck.h"

namespace acceptance {
namespace {

constexpr const char* kAccessPanel = "/Canvas/Top/SettingScreen/Panel/";
const std::string kBackToHall = "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 0.5s\n";

class AccessSettingsSessionTest : public SessionTest {
protected:
    void Stored(const std::string& key, int value) {
        auto prefs = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt(key, value);
    }
    static json Pref(const json& prefs, const std::string& key) {
        for (const auto& e : prefs["entries"])
            if (e["key"] == key) return e["value"];
        return nullptr;
    }
    // The object's left edge and width on the 720-wide canvas.
    static std::pair<float, float> Across(const json& tree, const std::string& path) {
        const json o = ObjectAt(tree, path);
        if (o.is_null()) return {-1.f, -1.f};
        return {o["rect"]["x"].get<float>(), o["rect"]["w"].get<float>()};
    }
};

struct MirrorCase {
    const char* name;
    std::string script;  // from the start to the screen, which is dumped after it
    std::vector<std::string> mirrored;
};

void PrintTo(const MirrorCase& c, std::ostream* out) {
    *out << c.name;
}

class LeftHandedSessionTest : public AccessSettingsSessionTest,
                              public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(LeftHandedSessionTest, TheBarsAndTheWheelChangeSides) {
    const MirrorCase& c = GetParam();
    ASSERT_EQ(RunScript(c.script + "dump right.json\n").status, 0);
    fs::remove(PrefsPath());
    Stored("LeftHanded", 1);
    const RunResult run = RunScript(c.script + "dump left.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json right = Dump("right.json"), left = Dump("left.json");
    // Objects not shown yet (the skip button waits for a video) take their side when they show.
    for (const std::string& path : c.mirrored) {
        const auto [x, w] = Across(right, path);
        ASSERT_GT(w, 0.f) << path;
        EXPECT_FLOAT_EQ(Across(left, path).first, 720.f - x - w) << path << " mirrored";
        EXPECT_EQ(Across(left, path).second, w) << path;
    }
    // What is not in the bars stays where it is.
    EXPECT_EQ(Across(left, "/Canvas/MainScreen/BtnSetting"), Across(right, "/Canvas/MainScreen/BtnSetting"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeftHandedSessionTest,
    ::testing::Values(
        MirrorCase{"Hall", kBackToHall, {"/Canvas/MainScreen/BtnPlay", "/Canvas/MainScreen/BtnCards"}},
        MirrorCase{
            "GameScreen",
            "wait 1s\n",
            {"/Canvas/GameScreen/BtnSetting", "/Canvas/GameScreen/Hint", "/Canvas/GameScreen/BtnShop"}},
        MirrorCase{"Yard", kBackToHall + "scene Garage\nwait 1s\n", {"/YardCanvas/SteeringWheelPlate"}}),
    [](const ::testing::TestParamInfo<MirrorCase>& param) { return std::string(param.param.name); });

TEST_F(AccessSettingsSessionTest, LeftHandedFromTheHallsSettingsMirrorsTheHallAtOnceAndIsStored) {
    const std::string row = std::string(kAccessPanel) + "LeftHanded";
    const RunResult run = RunScript(
        kBackToHall + "dump before.json\ntap @/Canvas/MainScreen/BtnSetting\nwait 0.6s\ntap @" + row +
        "\nwait 0.3s\ndump on.json\nprefs prefs.json\ntap @" + row + "\nwait 0.3s\ndump off.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string play = "/Canvas/MainScreen/BtnPlay";
    const auto [x, w] = Across(Dump("before.json"), play);
    EXPECT_FLOAT_EQ(Across(Dump("on.json"), play).first, 720.f - x - w) << "under the open settings";
    EXPECT_EQ(ObjectAt(Dump("on.json"), row + "/LeftHandedSwitch")["animator"]["state"], "On");
    EXPECT_EQ(Pref(Dump("prefs.json"), "LeftHanded"), 1);
    EXPECT_FLOAT_EQ(Across(Dump("off.json"), play).first, x) << "and back";
}

TEST_F(AccessSettingsSessionTest, OneSwitchFromTheSettingsStepsTheFocusByItself) {
    const std::string row = std::string(kAccessPanel) + "OneSwitch";
    const RunResult run = RunScript("wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 0.6s\ntap @" + row +
                                    "\nwait 0.3s\nprefs prefs.json\ntap @" + kAccessPanel +
                                    "BtnClose\nwait 0.6s\ndump closed.json\nwait 1.3s\ndump stepped.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Pref(Dump("prefs.json"), "OneSwitch"), 1);
    const json stepped = Dump("stepped.json");
    EXPECT_NE(stepped["focus"], Dump("closed.json")["focus"]) << "a step in 1.3 s without a key";
    EXPECT_FALSE(stepped["focus"].is_null());
    EXPECT_EQ(ObjectAt(stepped, "/Focus/Ring")["active"], true);
}

TEST_F(AccessSettingsSessionTest, TheFocusRingStaysShownAfterATouchOnlyWithItsSwitchOn) {
    // A touch on the board's empty middle, after a key has shown the ring.
    const std::string touched = "key Down\nwait 3\ndump keyed.json\ntap 360 660\nwait 3\ndump touched.json\n";
    for (const bool on : {false, true}) {
        fs::remove(PrefsPath());
        const std::string row = std::string(kAccessPanel) + "FocusRing";
        const std::string turnOn = on ? "tap @/Canvas/GameScreen/BtnSetting\nwait 0.6s\ntap @" + row +
                                            "\nwait 0.3s\ntap @" + kAccessPanel + "BtnClose\nwait 0.6s\n"
                                      : "";
        const RunResult run = RunScript("wait 1s\n" + turnOn + touched + "prefs prefs.json\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ObjectAt(Dump("keyed.json"), "/Focus/Ring")["active"], true) << on;
        EXPECT_EQ(ObjectAt(Dump("touched.json"), "/Focus/Ring")["active"], on) << on;
        EXPECT_EQ(Pref(Dump("prefs.json"), "FocusRing"), on ? 1 : 0);
    }
}

// The settings are reached by keys too: Tab to the settings button, Return, Tab to the row, Return.
TEST_F(AccessSettingsSessionTest, OneSwitchIsTurnedOnByTabAndReturnAlone) {
    // Where Tab goes is worked out from a first run, step by step: the index of the first dump whose
    // focus is the path.
    const auto tabsTo = [this](const std::string& before, const std::string& path) {
        std::string script = "wait 1s\n" + before;
        for (int i = 0; i < 16; ++i) script += "key Tab\nwait 1\ndump tab" + std::to_string(i) + ".json\n";
        fs::remove(PrefsPath());
        EXPECT_EQ(RunScript(script).status, 0);
        for (int i = 0; i < 16; ++i)
            if (Dump("tab" + std::to_string(i) + ".json")["focus"] == path) return i + 1;
        return 0;
    };
    const auto tabs = [](int count) {
        std::string keys;
        for (int i = 0; i < count; ++i) keys += "key Tab\nwait 1\n";
        return keys;
    };
    const int toSettings = tabsTo("", "/Canvas/GameScreen/BtnSetting");
    ASSERT_GT(toSettings, 0) << "Tab reaches the settings button";
    const std::string open = tabs(toSettings) + "key Return\nwait 3\nwait 0.6s\n";
    const int toRow = tabsTo(open, std::string(kAccessPanel) + "OneSwitch");
    ASSERT_GT(toRow, 0) << "Tab reaches the row on the open settings";
    fs::remove(PrefsPath());
    const RunResult run =
        RunScript("wait 1s\n" + open + tabs(toRow) + "key Return\nwait 3\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Pref(Dump("prefs.json"), "OneSwitch"), 1);
}

// Eight rows of settings, the longest captions two lines: each fits its row in the languages with the
// longest words, at either text size.
TEST_F(AccessSettingsSessionTest, EverySettingsCaptionFitsAtEitherSizeInEveryLanguage) {
    for (const char* lang : {"en", "de", "es", "fr", "it", "pt-BR", "ru", "tr"}) {
        for (const int larger : {0, 1}) {
            fs::remove(PrefsPath());
            Stored("LargerText", larger);
            language = lang;
            const RunResult run =
                RunScript("wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 0.6s\ndump settings.json\n");
            ASSERT_EQ(run.status, 0) << run.output;
            const json tree = Dump("settings.json");
            ASSERT_TRUE(Has(tree, std::string(kAccessPanel) + "FocusRing"));
            // The screen under the panel has checks of its own.
            for (const std::string& fault : pairlink::testing::CaptionFaults(tree))
                if (fault.find("/Canvas/Top/SettingScreen/") != std::string::npos)
                    ADD_FAILURE() << lang << (larger ? " larger: " : ": ") << fault;
        }
    }
}

}  // namespace
}  // namespace acceptance
