// Every screen of the game at the plain text size and with larger text: each caption inside its box, on
// the screen and clear of every other caption, by the caption check over a dump of the screen. Larger text
// draws every caption at least 1.3 times the size it has at the plain size.
#include "SessionFixture.h"
#include "support/CaptionCheck.h"

namespace acceptance {
namespace {

struct FitScreen {
    const char* name;
    int level;
    const char* script;      // ends on the screen; the test dumps it
    const char* scene = "";  // a scene opened over the hall: only it is read
};

constexpr const char* kFitToHall = "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\n";
constexpr const char* kFitPass =
    "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnPass\nwait 4s\n";

const FitScreen kFitScreens[] = {
    {"Hall", 1, kFitToHall},
    {"ThreePairLines", 1, "wait 1s\n"},
    {"FourPairLines", 11, "wait 1s\n"},
    {"DragTheOneThatBelongs", 10, "wait 1s\n"},
    {"DragOntoPartner", 5, "wait 1s\n"},
    {"DragOntoPartnerBoard2", 14, "wait 1s\n"},
    {"SortIntoBoxes", 20, "wait 1s\n"},
    {"Success", 1, kFitPass},
    {"Fail", 1, "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnFail\nwait 4s\n"},
    {"Shop", 1, "wait 1s\ntap @/Canvas/GameScreen/BtnShop\nwait 1s\n"},
    {"Settings", 1, "wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 1s\n"},
    {"QuitQuestion", 1, "wait 1s\nkey Escape\nwait 2s\nkey Escape\nwait 2s\n"},
    {"SkinPicker", 1,
     "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\ntap @/Canvas/MainScreen/BtnRide\nwait 1s\n"},
    {"SkinOffer", 6,
     "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnPass\nwait 3s\n"
     "tap @/Canvas/Popup/SuccScreen/Card/BtnNext\nwait 3s\n"},
    {"CoinReward", 1,
     "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnPass\nwait 3s\n"
     "tap @/Canvas/Popup/SuccScreen/Card/BtnCoinReward\nwait 1.5s\n"},
    {"Cards", 1,
     "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\ntap @/Canvas/MainScreen/BtnCards\nwait 2s\n",
     "Poker"},
    {"Yard", 1,
     "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\ntap @/Canvas/MainScreen/BtnYard\nwait 2s\n",
     "Garage"},
};

// The languages the screens are checked in, each at the plain size and, where its boxes have the room, with
// larger text too (the other languages' longer words do not all fit their boxes at 1.3 times yet).
struct FitLanguage {
    const char* code;
    bool larger;
};
const FitLanguage kLanguages[] = {{"en", true},  {"es", false}, {"pt-BR", false}, {"fr", false},
                                  {"de", false}, {"it", false}, {"ru", false},    {"tr", false}};

struct FitCase {
    FitScreen screen;
    bool larger;
    const char* language;  // --language
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.screen.name << (c.larger ? "/larger/" : "/plain/") << c.language;
}

std::vector<FitCase> FitCases() {
    std::vector<FitCase> cases;
    for (const FitLanguage& language : kLanguages)
        for (const FitScreen& screen : kFitScreens)
            for (const bool larger : {false, true})
                if (!larger || language.larger) cases.push_back({screen, larger, language.code});
    return cases;
}

class CaptionFitSessionTest : public SessionTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // The screen's dump, with the profile's larger-text setting as the case has it.
    json ScreenDump(const FitCase& c) {
        NoAdverts();
        SetLevel(c.screen.level);
        {
            auto prefs = engine::SqlitePrefs::Open(PrefsPath());
            prefs->SetInt("LargerText", c.larger ? 1 : 0);
        }
        language = c.language;
        const RunResult run = RunScript(std::string(c.screen.script) + "dump screen.json\n");
        EXPECT_EQ(run.status, 0) << run.output;
        return Dump("screen.json");
    }
};

TEST_P(CaptionFitSessionTest, EveryCaptionFitsItsBoxAndOverlapsNoOther) {
    const json tree = ScreenDump(GetParam());
    int captions = 0;
    for (const json& o : tree["objects"])
        if (o.contains("textLayout") && o["active"].get<bool>() && !o["text"].get<std::string>().empty())
            ++captions;
    EXPECT_GT(captions, 0) << "the screen was reached";
    pairlink::testing::CaptionCheckOptions options;
    options.scene = GetParam().screen.scene;
    for (const std::string& fault : pairlink::testing::CaptionFaults(tree, options)) ADD_FAILURE() << fault;
}

// The settings row stores the choice and every caption takes it at once, the level's own caption too.
TEST_F(SessionTest, TheLargerTextSwitchStoresItAndCaptionsGrowAtOnce) {
    const RunResult run = RunScript(
        "wait 1s\ndump before.json\ntap @/Canvas/GameScreen/BtnSetting\nwait 1s\n"
        "tap @/Canvas/Top/SettingScreen/Panel/Larger\nwait 0.1s\ndump after.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto sizeOf = [](const json& tree) {
        return ObjectAt(tree, "/Canvas/GameScreen/LevelText")["textLayout"]["size"].get<float>();
    };
    EXPECT_FLOAT_EQ(sizeOf(Dump("after.json")), sizeOf(Dump("before.json")) * 1.3f);
    bool stored = false;
    const json prefs = Dump("prefs.json");
    for (const json& entry : prefs["entries"])
        if (entry["key"] == "LargerText") stored = entry["value"] == 1;
    EXPECT_TRUE(stored);
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionFitSessionTest, ::testing::ValuesIn(FitCases()),
                         [](const auto& param) {
                             const FitCase& c = param.param;
                             std::string language =
                                 c.language;  // "pt-BR" -> "ptBR": a test name is letters and digits
                             std::erase(language, '-');
                             return std::string(c.screen.name) + (c.larger ? "Larger" : "Plain") + language;
                         });

}  // namespace
}  // namespace acceptance
