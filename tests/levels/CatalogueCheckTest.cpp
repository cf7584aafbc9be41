/*
 * Runs the catalogue checker over small English, Spanish and Russian catalogues in a temporary
 * directory and compares the fault strings it returns. The fixture lays down three clean files
 * before each test; a test then breaks one from its constant text and runs the checker with a
 * fixed list of two pictures and the places that use them. The last test stands outside the
 * fixture: it loads the picture manifest into a runtime and puts the shipped level table and
 * catalogues through the level table's own check.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "levels/CatalogueCheck.h"
#include "levels/LevelTable.h"
#include "support/TestDirs.h"

namespace {

namespace fs = std::filesystem;

// A small set of catalogues that is clean: a counted text, a placeholder, two pictures.
constexpr const char* kEnglish = R"({"language": "en", "name": "English", "texts": {
    "picture.dog": "dog", "picture.bone": "bone", "level.cleared": "Level {0} cleared!",
    "coins": {"one": "{0} coin", "other": "{0} coins"}}})";
constexpr const char* kSpanish = R"({"language": "es", "name": "Español", "texts": {
    "picture.dog": "perro", "picture.bone": "hueso", "level.cleared": "¡Nivel {0} superado!",
    "coins": {"one": "{0} moneda", "other": "{0} monedas"}}})";
// Russian needs four plural categories where the English text has two, so leaving out "many" is a
// fault although English has no such form.
constexpr const char* kRussian = R"({"language": "ru", "name": "Русский", "texts": {
    "picture.dog": "собака", "picture.bone": "косточка", "level.cleared": "Уровень {0} пройден!",
    "coins": {"one": "{0} монета", "few": "{0} монеты", "many": "{0} монет", "other": "{0} монеты"}}})";

class CatalogueCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs going on at the same time apart; remove_all clears what an
        // aborted run with the same id left behind.
        dir = fs::temp_directory_path() / ("pairlink-catalogues-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("en.json", kEnglish);
        Write("es.json", kSpanish);
        Write("ru.json", kRussian);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a following Check reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // The file with `from` replaced by `to`.
    void Edit(const std::string& name, const char* text, const std::string& from, const std::string& to) {
        // Editing starts from the given constant, not from the file on disk, so a second Edit of
        // the same file undoes the first.
        std::string edited = text;
        const size_t at = edited.find(from);
        // A failed ASSERT leaves only this helper: the failure is recorded and the file stays as
        // it was.
        ASSERT_NE(at, std::string::npos) << from;
        Write(name, edited.replace(at, from.size(), to));
    }
    std::vector<std::string> Check() {
        // Each pair is a picture name and the place using it: "dog" is looked up as "picture.dog",
        // and the place is quoted in the fault.
        return CatalogueCheck::Check(dir.string(),
                                     {{"dog", "levels[0].left[0]"}, {"bone", "levels[0].right[0]"}});
    }

    fs::path dir;
};

TEST_F(CatalogueCheckTest, ALanguageMissingOnePictureNameIsTheOneFaultNamingFileLanguageKeyAndLevel) {
    EXPECT_EQ(Check(), std::vector<std::string>{});
    // The trailing comma goes with the entry, so the JSON stays valid and the missing key is the
    // only thing wrong.
    Edit("es.json", kSpanish, R"("picture.bone": "hueso", )", "");
    EXPECT_EQ(Check(), std::vector<std::string>{(dir / "es.json").string() +
                                                ": es: no translation of \"picture.bone\" (a picture of "
                                                "levels[0].right[0])"});
}

TEST_F(CatalogueCheckTest, EveryFaultOfATranslationIsNamed) {
    struct Case {
        const char* file;
        const char* text;
        std::string from, to;
        std::string fault;  // the first, after "<file>: <language>: "
        size_t count;
    };
    // One edit can cause two faults: turning "few" into "two" adds an unknown category and takes
    // away a needed one, and {1} in place of {0} is foreign while {0} is now left out. Only the
    // first fault is spelt out; the count covers the rest.
    const Case cases[] = {
        {"es.json", kSpanish, R"("level.cleared": "¡Nivel {0} superado!",)", "",
         "no translation of \"level.cleared\"", 1},
        {"ru.json", kRussian, R"("many": "{0} монет", )", "",
         "\"coins\": lacks the plural category \"many\" of ru", 1},
        {"ru.json", kRussian, R"("few")", R"("two")", "\"coins\": \"two\" is not a plural category", 2},
        {"es.json", kSpanish, R"({"one": "{0} moneda", "other": "{0} monedas"})", R"("{0} monedas")",
         "\"coins\": a counted text in English", 1},
        {"es.json", kSpanish, "¡Nivel {0} superado!", "¡Nivel {1} superado!",
         "\"level.cleared\": {1} is not in the English text", 2},
        {"es.json", kSpanish, "¡Nivel {0} superado!", "¡Nivel superado!", "\"level.cleared\": leaves out {0}",
         1},
        {"es.json", kSpanish, "¡Nivel {0} superado!", "¡Nivel {0 superado!", "\"level.cleared\": a \"{\" at",
         2},
        {"es.json", kSpanish, R"("picture.dog")", R"("picture.perro": "perro", "picture.dog")",
         "\"picture.perro\" is not in", 1},
        {"es.json", kSpanish, R"("language": "es")", R"("language": "fr")",
         "field \"language\" is not \"es\"", 1},
        {"en.json", kEnglish, R"("picture.dog": "dog", )", "",
         "no name for \"picture.dog\", a picture of levels[0].left[0]", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // SetUp runs once for the whole test, so the file broken by the previous case has to be
        // restored here.
        Write("en.json", kEnglish);
        Write("es.json", kSpanish);
        Write("ru.json", kRussian);
        Edit(c.file, c.text, c.from, c.to);
        const std::vector<std::string> faults = Check();
        const std::string language = fs::path(c.file).stem().string();
        const std::string prefix = (dir / c.file).string() + ": " + language + ": " + c.fault;
        ASSERT_FALSE(faults.empty());
        // rfind from position 0 can match only at the start, which makes this a prefix test; the
        // end of the message is left open.
        EXPECT_EQ(faults[0].rfind(prefix, 0), 0u) << faults[0];
        // A picture the English lacks leaves each translation's name of it behind as well.
        EXPECT_EQ(faults.size(), c.count) << faults.back();
    }
}

TEST_F(CatalogueCheckTest, AnUnreadableCatalogueIsNamedAndTheOthersAreStillChecked) {
    // The text stops inside an object and cannot be parsed; es.json must give one fault and not
    // hide the one in ru.json.
    Write("es.json", R"({"language": "es", "texts": {"picture.dog": )");
    Edit("ru.json", kRussian, R"("picture.dog": "собака", )", "");
    const std::vector<std::string> faults = Check();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].rfind((dir / "es.json").string(), 0), 0u) << faults[0];
    EXPECT_NE(faults[1].find("ru: no translation of \"picture.dog\""), std::string::npos) << faults[1];

    fs::remove(dir / "en.json");
    // Both translations are still broken here, yet one fault is expected: without the English
    // texts there is nothing to compare them with.
    const std::vector<std::string> noEnglish = Check();
    ASSERT_EQ(noEnglish.size(), 1u);
    EXPECT_NE(noEnglish[0].find("en.json"), std::string::npos) << noEnglish[0];
}

// The shipped table and catalogues: every picture of the table named, and every text translated, in
// every language.
TEST(ShippedCataloguesTest, EveryPictureOfTheTableAndEveryTextHasItsTranslations) {
    engine::Runtime rt;
    const fs::path source = pairlink::testing::SourceDir();
    rt.Assets().SetRoot(source.string());
    rt.Assets().LoadPictureManifest("assets/pictures.json");
    const std::vector<std::string> faults =
        LevelTable::Check((source / "assets/levels.json").string(), (source / "assets/text").string());
    // Each fault becomes its own failure, so one run lists them all.
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
