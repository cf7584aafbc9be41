// Every button a player can press is at least 48 dp on its short side on a 360 dp wide phone, on every
// screen of the game: measured from a scene dump of each screen, in the units of the button's own canvas.
#include "SessionFixture.h"

namespace acceptance {
namespace {

constexpr float kPhoneWidthDp = 360.f;
constexpr float kMinTargetDp = 48.f;

struct ScreenCase {
    const char* name;
    int level;
    const char* script;  // ends on the screen; the test dumps it
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr const char* kToHall = "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\n";

const ScreenCase kScreens[] = {
    {"LineLevel", 1, "wait 1s\n"},
    {"DragLevel", 5, "wait 1s\n"},
    {"SortLevel", 20, "wait 1s\n"},
    {"Hall", 1, kToHall},
    {"Settings", 1, "wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 1s\n"},
    {"Languages", 1,
     "wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 1s\ntap "
     "@/Canvas/Top/SettingScreen/Panel/BtnLanguage\nwait 1s\n"},
    {"Shop", 1, "wait 1s\ntap @/Canvas/GameScreen/BtnShop\nwait 1s\n"},
    {"SkinPicker", 1,
     "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\ntap @/Canvas/MainScreen/BtnRide\nwait 1s\n"},
    {"Success", 1, "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnPass\nwait 4s\n"},
    {"Fail", 1, "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnFail\nwait 4s\n"},
    {"QuitConfirm", 1, "wait 1s\nkey Escape\nwait 2s\nkey Escape\nwait 2s\n"},
    {"Cards", 1,
     "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\ntap @/Canvas/MainScreen/BtnCards\nwait 2s\n"},
    {"Yard", 1,
     "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\ntap @/Canvas/MainScreen/BtnYard\nwait 2s\n"},
};

std::string RootOf(const std::string& path) {
    return path.substr(0, path.find('/', 1));
}

class TouchTargetSessionTest : public SessionTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TouchTargetSessionTest, EveryButtonIsAtLeast48DpAcross) {
    const ScreenCase& c = GetParam();
    NoAdverts();
    SetLevel(c.level);
    RunResult run = RunScript(std::string(c.script) + "dump screen.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json tree = Dump("screen.json");

    int buttons = 0;
    for (const json& object : tree["objects"]) {
        const std::string path = object["path"];
        // The debug panel is a developer's tool, not part of the game a player touches.
        if (!object.contains("button") || !object["active"].get<bool>() ||
            path.rfind("/Canvas/Debug", 0) == 0)
            continue;
        const json root = ObjectAt(tree, RootOf(path));
        ASSERT_FALSE(root.is_null()) << path;
        const float unitsPerDp = root["rect"]["w"].get<float>() / kPhoneWidthDp;
        const float w = object["rect"]["w"].get<float>() / unitsPerDp;
        const float h = object["rect"]["h"].get<float>() / unitsPerDp;
        ++buttons;
        EXPECT_GE(std::min(w, h), kMinTargetDp) << path << " is " << w << " x " << h << " dp";
    }
    EXPECT_GT(buttons, 0) << "the screen was reached";
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargetSessionTest, ::testing::ValuesIn(kScreens),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace acceptance
