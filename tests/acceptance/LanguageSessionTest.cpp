// The language a session plays in, through the automation driver: --language for one run, the system's
// locale on a first start, the player's pick in settings (at once, in the level being played, and kept for
// the next start), and every screen of a session read in each language: each caption in that language,
// none left in English or without a key, and none overlapping another.
#include <cctype>

#include "SessionFixture.h"
#include "engine/text/TextCatalogue.h"
#include "support/CaptionCheck.h"

namespace acceptance {
namespace {

constexpr const char* kLangLevelText = "/Canvas/GameScreen/LevelText";
constexpr const char* kLangSettings = "/Canvas/Top/SettingScreen/Panel";

engine::TextCatalogue LangCatalogue(const std::string& language) {
    engine::TextCatalogue catalogue;
    catalogue.Load((SourceDir() / "assets/text" / (language + ".json")).string());
    return catalogue;
}

std::string LangTextAt(const json& tree, const std::string& path) {
    const json object = SessionTest::ObjectAt(tree, path);
    return object.is_null() ? "(no " + path + ")" : object["text"].get<std::string>();
}

class LanguageSessionTest : public SessionTest {
protected:
    // Plays `script` with the environment `env` (variables set before the program) and no --language.
    RunResult RunUnpinned(const std::string& script, const std::string& env, const std::string& extra = {}) {
        std::ofstream(dir / "session.script") << script;
        std::vector<std::string> args = {"--headless", "--script",   "session.script", "--prefs", PrefsPath(),
                                         "--events",   EventsPath(), "--seed",         "1"};
        if (!extra.empty()) args.insert(args.end(), {"--language", extra});
        return Run(args, "env -u LC_ALL -u LC_MESSAGES -u LANG " + env + " ");
    }
};

TEST_F(LanguageSessionTest, TheCommandLineTheLocaleAndThePickChooseTheLanguage) {
    const engine::TextCatalogue russian = LangCatalogue("ru");
    const engine::TextCatalogue german = LangCatalogue("de");

    // --language for one run, whatever the system says.
    RunResult run = RunUnpinned("wait 1s\ndump level.json\n", "LANG=de_DE.UTF-8", "ru");
    ASSERT_EQ(run.status, 0) << run.output;
    json tree = Dump("level.json");
    EXPECT_EQ(tree["language"], "ru");
    EXPECT_EQ(LangTextAt(tree, kLangLevelText), russian.Format("game.level", {"1"}));

    // A first start follows the system's locale.
    run = RunUnpinned("wait 1s\ndump level.json\n", "LANG=de_DE.UTF-8");
    ASSERT_EQ(run.status, 0) << run.output;
    tree = Dump("level.json");
    EXPECT_EQ(tree["language"], "de");
    EXPECT_EQ(LangTextAt(tree, kLangLevelText), german.Format("game.level", {"1"}));
}

TEST_F(LanguageSessionTest, APickInSettingsTakesEffectInTheLevelAtOnceAndWinsFromThenOn) {
    const engine::TextCatalogue spanish = LangCatalogue("es");
    RunResult run = RunUnpinned(
        "wait 1s\ntap @/Canvas/GameScreen/BtnSetting\nwait 1s\ntap @" + std::string(kLangSettings) +
            "/BtnLanguage\nwait 1s\ndump list.json\ntap @/Canvas/Top/LanguageScreen/Panel/Btn_es\nwait 1s\n"
            "dump picked.json\nprefs prefs.json\n",
        "LANG=de_DE.UTF-8");
    ASSERT_EQ(run.status, 0) << run.output;

    // Each language named in itself, the one in play marked.
    const json list = Dump("list.json");
    EXPECT_EQ(LangTextAt(list, "/Canvas/Top/LanguageScreen/Panel/Btn_ru/Label"), "Русский");
    EXPECT_EQ(LangTextAt(list, "/Canvas/Top/LanguageScreen/Panel/Btn_es/Label"), "Español");
    EXPECT_EQ(LangTextAt(list, "/Canvas/Top/LanguageScreen/Panel/Btn_de/Label"), "Deutsch");

    const json picked = Dump("picked.json");
    EXPECT_EQ(picked["language"], "es");
    EXPECT_FALSE(Has(picked, "/Canvas/Top/LanguageScreen")) << "the list goes once a language is picked";
    EXPECT_EQ(LangTextAt(picked, std::string(kLangSettings) + "/Title"), spanish.Get("settings.title"));
    // The level under the settings is the one that was being played, now read in Spanish.
    EXPECT_EQ(LangTextAt(picked, kLangLevelText), spanish.Format("game.level", {"1"}));
    EXPECT_EQ(picked["game"]["state"], Dump("list.json")["game"]["state"]);
    EXPECT_EQ(picked["game"]["entry"], Dump("list.json")["game"]["entry"]);
    bool stored = false;
    const json prefs = Dump("prefs.json");
    for (const auto& e : prefs["entries"])
        if (e["key"] == "Language") stored = e["value"] == "es";
    EXPECT_TRUE(stored) << "the pick is kept in the profile";

    // The pick wins over the system's locale at the next start; --language still wins for its run.
    run = RunUnpinned("wait 1s\ndump next.json\n", "LANG=de_DE.UTF-8");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Dump("next.json")["language"], "es");
    run = RunUnpinned("wait 1s\ndump once.json\n", "LANG=de_DE.UTF-8", "ru");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Dump("once.json")["language"], "ru");
}

// One screen of a session, reached by a script from a fresh start.
struct LangScreen {
    const char* name;
    int level;
    const char* script;
};

constexpr const char* kLangPass =
    "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnPass\nwait 4s\n";
const LangScreen kLangScreens[] = {
    {"Hall", 1, "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 2s\n"},
    {"Level", 1, "wait 1s\n"},
    {"Success", 1, kLangPass},
    {"Fail", 1, "wait 1s\nkey F1\nwait 0.5s\ntap @/Canvas/Debug/DebugPanel/Panel/BtnFail\nwait 4s\n"},
    {"Shop", 1, "wait 1s\ntap @/Canvas/GameScreen/BtnShop\nwait 1s\n"},
};

// The languages every screen is read in.
const char* const kLangLanguages[] = {"en", "es", "pt-BR", "fr", "de", "it", "ru", "tr"};

struct LanguageCase {
    const char* language;
    LangScreen screen;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.language << "/" << c.screen.name;
}

std::vector<LanguageCase> LangCases() {
    std::vector<LanguageCase> cases;
    for (const char* language : kLangLanguages)
        for (const LangScreen& screen : kLangScreens) cases.push_back({language, screen});
    return cases;
}

// Words a screen shows as they are in every language: the game's name.
bool LangHasWords(std::string text) {
    for (const std::string name : {"Pairlink"})
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name))
            text.erase(at, name.size());
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Whether `text` reads as one of the entry's forms with its placeholders filled: the pieces between the
// placeholders in order, the first at the start and the last at the end.
bool LangFromTemplate(const std::string& text, const engine::CatalogueText& entry) {
    std::vector<std::string> forms = {entry.text};
    if (entry.plural)
        for (const std::string& form : entry.forms)
            if (!form.empty()) forms.push_back(form);
    for (const std::string& form : forms) {
        std::vector<std::string> pieces(1);
        for (size_t i = 0; i < form.size(); ++i) {
            if (form[i] == '{' && form.find('}', i) != std::string::npos) {
                i = form.find('}', i);
                pieces.emplace_back();
            } else {
                pieces.back() += form[i];
            }
        }
        size_t at = 0;
        bool fits = text.rfind(pieces.front(), 0) == 0;
        for (const std::string& piece : pieces) {
            const size_t found = text.find(piece, at);
            fits = fits && found != std::string::npos;
            if (fits) at = found + piece.size();
        }
        const std::string& last = pieces.back();
        fits = fits && text.size() >= last.size() &&
               text.compare(text.size() - last.size(), last.size(), last) == 0;
        if (fits) return true;
    }
    return false;
}

class SessionPerLanguageTest : public SessionTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SessionPerLanguageTest, EveryCaptionIsInTheLanguageAndNoneOverlaps) {
    const LanguageCase& c = GetParam();
    NoAdverts();
    SetLevel(c.screen.level);
    language = c.language;
    const RunResult run = RunScript(std::string(c.screen.script) + "dump screen.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json tree = Dump("screen.json");
    ASSERT_EQ(tree["language"], c.language);

    // Every shipped catalogue has every line (the level checker holds it to that), so each caption reads
    // as its own language's text, never the English fill.
    const engine::TextCatalogue catalogue = LangCatalogue(c.language);
    int captions = 0;
    for (const json& o : tree["objects"]) {
        const std::string path = o["path"];
        if (!o.contains("text") || !o["active"].get<bool>() || path.rfind("/Canvas/Debug", 0) == 0) continue;
        const std::string text = o["text"];
        if (text.empty()) continue;
        ++captions;
        if (!o.contains("textKey")) {
            EXPECT_FALSE(LangHasWords(text))
                << path << " \"" << text << "\" shows words that no catalogue key gives";
            continue;
        }
        const std::string key = o["textKey"];
        const engine::CatalogueText* entry = catalogue.FindEntry(key);
        if (entry == nullptr) {
            ADD_FAILURE() << path << ": neither " << c.language << ".json nor en.json has \"" << key << "\"";
            continue;
        }
        EXPECT_TRUE(LangFromTemplate(text, *entry))
            << path << " \"" << text << "\" is not " << c.language << "'s \"" << entry->text << "\"";
    }
    EXPECT_GT(captions, 2) << "the screen was reached";
    for (const std::string& fault : pairlink::testing::CaptionFaults(tree)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Screens, SessionPerLanguageTest, ::testing::ValuesIn(LangCases()),
                         [](const auto& param) {
                             std::string name =
                                 std::string(param.param.screen.name) + "_" + param.param.language;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace acceptance
