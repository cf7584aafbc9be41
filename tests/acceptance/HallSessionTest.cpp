// The hall played through the built program: its sound and vibration buttons and its coin chip follow
// their stored values at once while the hall is shown, and each screen it opens has a name of its own.
#include "SessionFixture.h"

namespace acceptance {
namespace {

// Every test here makes one scripted run from level to hall, dumps the object tree at the moments
// that matter, and reads the dumps only after the run has ended with status 0. The dumps are
// snapshots, so a check on one says nothing about a change that comes after it.
class HallSessionTest : public SessionTest {};

// The program starts in a level, not in the hall, so each script first lets the level begin, then
// leaves it by the back button and gives the hall half a second to show.
constexpr const char* kToHall = "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 0.5s\n";

TEST_F(HallSessionTest, TheSoundAndVibrationButtonsFollowTheSettingsScreenWhileItIsOpen) {
    const std::string panel = "/Canvas/Top/SettingScreen/Panel";
    const RunResult run =
        RunScript(std::string(kToHall) + "tap @/Canvas/MainScreen/BtnSetting\nwait 0.5s\ntap @" + panel +
                  "/Sound\nwait 2\ntap @" + panel + "/Vibrator\nwait 2\ndump off.json\ntap @" + panel +
                  "/Sound\nwait 2\ndump on.json\ntap @" + panel + "/BtnClose\nwait 1s\ndump closed.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    struct Look {
        const char* dump;
        const char* sound;
        const char* vibrate;
    };
    // Sound is tapped twice and vibration once, so sound goes off and on again while vibration
    // stays off in all three dumps. The first two are taken with the settings screen still open,
    // the last after it has closed.
    for (const Look& look : {Look{"off.json", "ui_sound_off", "ui_vibrate_off"},
                             Look{"on.json", "ui_sound_on", "ui_vibrate_off"},
                             Look{"closed.json", "ui_sound_on", "ui_vibrate_off"}}) {
        const json tree = Dump(look.dump);
        EXPECT_EQ(ObjectAt(tree, "/Canvas/MainScreen/BtnSound/Icon")["picture"], look.sound) << look.dump;
        EXPECT_EQ(ObjectAt(tree, "/Canvas/MainScreen/BtnVibrate/Icon")["picture"], look.vibrate) << look.dump;
    }
}

TEST_F(HallSessionTest, TheCoinChipFollowsTheBalanceWhileTheHallIsShown) {
    NoAdverts();
    const std::string add = "tap @/Canvas/Debug/DebugPanel/Panel/BtnAddCoins\nwait 2\n";
    // Two taps bring the balance from 0 to 200. The first dump is taken with the panel still over
    // the hall, so the chip cannot rely on the hall being shown anew.
    const RunResult run = RunScript(std::string(kToHall) + "key F1\nwait 0.5s\n" + add + add +
                                    "dump panel.json\nkey F1\nwait 1s\ndump hall.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ObjectAt(Dump("panel.json"), "/Canvas/MainScreen/Coins/Label")["text"], "200");
    EXPECT_EQ(ObjectAt(Dump("hall.json"), "/Canvas/MainScreen/Coins/Label")["text"], "200");
}

TEST_F(HallSessionTest, MyRideOpensTheSkinPickerUnderItsOwnNameAndGarageTheYard) {
    const RunResult run = RunScript(std::string(kToHall) +
                                    "tap @/Canvas/MainScreen/BtnRide\nwait 0.5s\ndump ride.json\n"
                                    "tap @/Canvas/Top/SkinPicker/Panel/BtnClose\nwait 1s\n"
                                    "tap @/Canvas/MainScreen/BtnYard\nwait 0.5s\ndump yard.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json ride = Dump("ride.json");
    EXPECT_EQ(ObjectAt(ride, "/Canvas/MainScreen/BtnRide/Label")["text"], "My ride");
    EXPECT_EQ(ObjectAt(ride, "/Canvas/Top/SkinPicker/Panel/Title")["text"], "MY RIDE");
    const json yard = Dump("yard.json");
    EXPECT_EQ(ObjectAt(yard, "/Canvas/MainScreen/BtnYard/Label")["text"], "Garage");
    EXPECT_EQ(ObjectAt(yard, "/YardCanvas")["scene"], "Garage");
    // No other screen goes by the yard's name.
    for (const json* tree : {&ride, &yard})
        for (const auto& o : (*tree)["objects"])
            if (o.contains("text") && o["path"] != "/Canvas/MainScreen/BtnYard/Label") {
                // Lower-cased so that "Garage" and "GARAGE" are both found. The cast to unsigned
                // char is needed because tolower is undefined for negative values, which the bytes
                // of non-ASCII text can be.
                std::string text = o["text"];
                for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                EXPECT_EQ(text.find("garage"), std::string::npos) << o["path"];
            }
}

}  // namespace
}  // namespace acceptance
