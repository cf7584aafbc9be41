/*
 * Tests a text catalogue from loading its JSON to composing a line, then holds the project's own
 * catalogues against the level table and the voice clips. The early cases write small files to the
 * temporary folder or fill a catalogue in code, and read faults back through a captured log. The
 * last two read the source and build folders, so the clips have to be generated before they run.
 * Console logging is a static switch, which the tests that expect faults turn off and then on
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/WavReader.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/text/TextCatalogue.h"
#include "support/TestDirs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// caller loads the path. A second call with the same name overwrites the file, and removing it is
// left to the caller.
fs::path WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / ("pairlink-text-" + name);
    std::ofstream(path) << text;
    return path;
}

TEST(TextCatalogueTest, ReadsTextsByKeyAndAMissingKeyReadsAsItselfLoggedOnce) {
    TextCatalogue catalogue;
    const fs::path path = WriteFile("good.json", R"({"language": "fr", "name": "Français",
        "texts": {"tip.line": "Relie", "fail.title": "OUPS !"}})");
    ASSERT_TRUE(catalogue.Load(path.string()));
    EXPECT_EQ(catalogue.Get("fail.title"), "OUPS !");
    EXPECT_EQ(catalogue.Language(), "fr");
    EXPECT_EQ(catalogue.Name(), "Français");
    Log::SetConsole(false);
    ScopedLogCapture log;
    EXPECT_EQ(catalogue.Get("picture.nothing"), "picture.nothing");
    EXPECT_EQ(catalogue.Get("picture.nothing"), "picture.nothing");
    // The first and the last match are at the same place only if the message occurs once. Both
    // searches would also agree on npos if it never occurred, which is why the next check asks for
    // the message itself.
    EXPECT_EQ(log.Text().find("no text for key \"picture.nothing\""),
              log.Text().rfind("no text for key \"picture.nothing\""));
    EXPECT_TRUE(log.Contains("no text for key \"picture.nothing\""));
    Log::SetConsole(true);
    fs::remove(path);
}

TEST(TextCatalogueTest, FaultsNameTheFileAndTheEntryAndKeepTheGoodEntries) {
    struct Case {
        const char* text;
        // A part of the message the log must hold. Positions in it count from 0: in "Level {one}
        // cleared" the brace is at 6.
        const char* fault;
        // Load returns false for every row, but in two ways. True means the file was a catalogue
        // with a fault in it: its good entries replace the old content. False means it could not
        // be taken as a catalogue at all, and the old content stays.
        bool keepsGood;
    };
    // Each file has the good entry "a": "A" beside its fault.
    const Case cases[] = {
        {R"({"language": "en", "name": "English", "texts": {"a": "A", "b": 3}})",
         R"(texts "b": is neither a text nor a plural object)", true},
        {R"({"language": "en", "name": "English", "texts": {"a": "A", "": "empty"}})", "texts: an empty key",
         true},
        {R"({"language": "ru", "name": "Русский", "texts": {"a": "A",
            "coins": {"one": "{0} монета", "many": "{0} монет", "other": "{0} монеты"}}})",
         R"(texts "coins": lacks the plural category "few" of ru)", true},
        {R"({"language": "en", "name": "English", "texts": {"a": "A", "coins": {"one": "x", "two": "y"}}})",
         R"(texts "coins": "two" is not a plural category)", true},
        {R"({"language": "en", "name": "English", "texts": {"a": "A", "coins": {"one": 1, "other": "y"}}})",
         R"(texts "coins": "one": is not a string)", true},
        {R"({"language": "en", "name": "English", "texts": {"a": "A", "b": "Level {one} cleared"}})",
         R"(texts "b": a "{" at 6 opens no placeholder like {0})", true},
        {R"({"language": "en", "name": "English", "texts": {"a": "A", "b": "Level {0 cleared"}})",
         R"(texts "b": a "{" at 6 opens no placeholder)", true},
        {R"({"language": "en", "name": "English", "texts": {"a": "A", "b": "Level 0} cleared"}})",
         R"(texts "b": a "}" at 7 closes no placeholder)", true},
        {R"({"language": "en", "name": "English",
            "texts": {"a": "A", "c": {"one": "{0} coin", "other": "{0 coins"}}})",
         R"(texts "c": "other": a "{" at 0 opens no placeholder)", true},
        {R"({"name": "English", "texts": {"a": "A"}})", R"(field "language" is not a language code)", true},
        {R"({"language": "xx", "name": "X", "texts": {"a": "A"}})", R"(language "xx" has no plural rules)",
         true},
        {R"({"language": "en", "texts": {"a": "A"}})", R"(field "name" is not the language named in itself)",
         true},
        {R"({"texts": ["a"]})", R"(field "texts" is not an object)", false},
        {R"({"texts": {"a": )", "bad.json:1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::SetConsole(false);
        const fs::path path = WriteFile("bad.json", c.text);
        TextCatalogue catalogue;
        // Planted before loading, so that a replaced catalogue can be told from an untouched one.
        catalogue.Set("old", "kept");
        ScopedLogCapture log;
        EXPECT_FALSE(catalogue.Load(path.string()));
        EXPECT_TRUE(log.Contains("pairlink-text-bad.json")) << log.Text();
        EXPECT_TRUE(log.Contains(c.fault)) << log.Text();
        EXPECT_EQ(catalogue.Find("a") != nullptr, c.keepsGood);
        // A file that could not be read as a catalogue leaves the one in use as it was.
        EXPECT_EQ(catalogue.Find("old") != nullptr, !c.keepsGood);
        fs::remove(path);
        Log::SetConsole(true);
    }
}

// A catalogue named for one language that says it is another was copied and not edited.
TEST(TextCatalogueTest, AFileNamedForALanguageMustSayThatLanguage) {
    // The file needs a folder of its own because its whole name matters here: "de" is compared
    // with the language inside. The prefix WriteFile adds would leave a name that is no language
    // code, and nothing would be compared.
    const fs::path folder = fs::temp_directory_path() / "pairlink-text-named";
    fs::create_directories(folder);
    std::ofstream(folder / "de.json") << R"({"language": "en", "name": "English", "texts": {"a": "A"}})";
    Log::SetConsole(false);
    ScopedLogCapture log;
    TextCatalogue catalogue;
    EXPECT_FALSE(catalogue.Load((folder / "de.json").string()));
    EXPECT_TRUE(log.Contains(R"(de.json: field "language" says "en" in the file of "de")")) << log.Text();
    Log::SetConsole(true);
    fs::remove_all(folder);
}

TEST(TextCatalogueTest, PlaceholdersTakeTheirArgumentsByNumberAndShowWhenOneIsMissing) {
    TextCatalogue catalogue;
    catalogue.Set("succ", "Level {0} cleared!");
    // Arguments may be used out of order and more than once. With two given, {2} has no value and
    // stays in the line as written, so the gap can be seen on screen.
    catalogue.Set("two", "{1} before {0}, {0} again, {2} is missing");
    EXPECT_EQ(catalogue.Format("succ", {"12"}), "Level 12 cleared!");
    EXPECT_EQ(catalogue.Format("two", {"a", "b"}), "b before a, a again, {2} is missing");
    EXPECT_EQ(catalogue.Format("unknown.key", {"a"}), "unknown.key");
    catalogue.Set("grade.baby", "Baby");
    catalogue.Set("hall.grade", "{0} {1}");
    // KeyArg passes a key instead of finished text: "grade.baby" is looked up in the same
    // catalogue and "Baby" goes in for {0}, while "10%" is put in as it stands.
    EXPECT_EQ(catalogue.Format("hall.grade", {KeyArg("grade.baby"), "10%"}), "Baby 10%");
}

// The forms each language picks for a count, by its rules: the boundaries where the forms change.
TEST(TextCatalogueTest, ACountedTextTakesTheFormOfItsLanguagesPluralRules) {
    struct Case {
        const char* language;
        long long count;
        const char* expected;
    };
    // In the Russian rows the last digit picks the form, except that 11, 12 and 14 as the last two
    // digits take "many": 21 is "one" and 22 "few", yet 111 and 112 are "many". Turkish 21 is
    // "other", so ending in 1 is not enough there. French and Brazilian Portuguese count 0 as
    // "one". The sign is ignored for the choice but kept in the text, as in "-1 one".
    const Case cases[] = {
        {"en", 0, "0 other"},    {"en", 1, "1 one"},      {"en", 2, "2 other"},    {"en", -1, "-1 one"},
        {"de", 1, "1 one"},      {"tr", 21, "21 other"},  {"fr", 0, "0 one"},      {"fr", 1, "1 one"},
        {"fr", 2, "2 other"},    {"pt-BR", 0, "0 one"},   {"pt-BR", 2, "2 other"}, {"ru", 1, "1 one"},
        {"ru", 2, "2 few"},      {"ru", 4, "4 few"},      {"ru", 5, "5 many"},     {"ru", 11, "11 many"},
        {"ru", 12, "12 many"},   {"ru", 14, "14 many"},   {"ru", 21, "21 one"},    {"ru", 22, "22 few"},
        {"ru", 111, "111 many"}, {"ru", 112, "112 many"}, {"ru", 0, "0 many"},     {"ru", 1001, "1001 one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        TextCatalogue catalogue;
        catalogue.SetLanguage(c.language);
        // The forms are given in the order one, few, many, other. Each spells its own name, so the
        // result shows which was picked: Russian 22 reads "22 few".
        catalogue.SetPlural("n", {"{0} one", "{0} few", "{0} many", "{0} other"});
        EXPECT_EQ(catalogue.FormatCount("n", c.count), c.expected);
    }
    TextCatalogue catalogue;
    // The count itself fills {0}, and the arguments passed along start at {1}, so "Ana" lands
    // there. The two empty strings are the few and many forms, which English does not use.
    catalogue.SetPlural("moves", {"You won in {0} move, {1}!", "", "", "You won in {0} moves, {1}!"});
    EXPECT_EQ(catalogue.FormatCount("moves", 1, {"Ana"}), "You won in 1 move, Ana!");
    EXPECT_EQ(catalogue.FormatCount("moves", 3, {"Ana"}), "You won in 3 moves, Ana!");
    // Read without a count, a plural entry gives its "other" form with the placeholders left in.
    EXPECT_EQ(catalogue.Get("moves"), "You won in {0} moves, {1}!");

    // English fills what a translation lacks, counted texts by the translation's own rules.
    TextCatalogue russian;
    russian.SetLanguage("ru");
    russian.Set("succ", "Уровень {0} пройден!");
    TextCatalogue english;
    english.Set("succ", "Level {0} cleared!");
    english.SetPlural("moves", {"{0} move", "", "", "{0} moves"});
    // Only missing keys are taken over: "succ" stays Russian, "moves" comes from English.
    russian.FillFrom(english);
    EXPECT_EQ(russian.Format("succ", {"3"}), "Уровень 3 пройден!");
    // Russian asks for "few" at 3, but the English entry left that form empty, so "other" is used
    // instead.
    EXPECT_EQ(russian.FormatCount("moves", 3), "3 moves");
}

// Every picture a level shows has a name to be spoken.
TEST(TextCatalogueTest, TheEnglishCatalogueNamesEveryPictureOfTheLevelTable) {
    const fs::path source = pairlink::testing::SourceDir();
    TextCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load((source / "assets/text/en.json").string()));
    Json table;
    std::string error;
    ASSERT_TRUE(ReadJsonFile((source / "assets/levels.json").string(), table, error)) << error;
    int pictures = 0;
    for (const Json& level : table["levels"]) {
        // Fields are not picked by name: any array in a level is searched, and each string in it
        // is taken as a picture. A new array of strings that are not pictures would therefore fail
        // here.
        for (const auto& [field, value] : level.items()) {
            if (!value.is_array()) continue;
            for (const Json& picture : value) {
                if (!picture.is_string()) continue;
                std::string name = picture.get<std::string>();
                // The prefix is seven characters long, so "shadow:dog" is looked up as "dog" and
                // shares the name of the plain picture. Comparing the result of rfind with 0
                // accepts the prefix only at the start.
                if (name.rfind("shadow:", 0) == 0) name.erase(0, 7);
                EXPECT_NE(catalogue.Find("picture." + name), nullptr) << name;
                ++pictures;
            }
        }
    }
    // Keeps the loop from passing on nothing, should the table change its shape and no strings be
    // found.
    EXPECT_GT(pictures, 100);
    for (const char* key : {"tip.line", "tip.drag", "tip.sort", "tip.match", "succ.title", "fail.title"})
        EXPECT_NE(catalogue.Find(key), nullptr) << key;
}

// The build speaks every line of the catalogue into a clip of its own, named by the key.
TEST(TextCatalogueTest, TheBuildSpeaksEveryLineOfEveryLanguageIntoAMonoClip) {
    int languages = 0;
    for (const fs::directory_entry& file :
         fs::directory_iterator(pairlink::testing::SourceDir() / "assets/text")) {
        TextCatalogue catalogue;
        // Each entry of the folder has to load without a fault, so a stray file in it fails the
        // test too.
        ASSERT_TRUE(catalogue.Load(file.path().string()));
        // The clip folder is named by the code the catalogue states, not by its file name, and
        // each clip inside is the key plus ".wav".
        const fs::path voices =
            pairlink::testing::BinaryDir() / "generated/resources/Voice" / catalogue.Language();
        ++languages;
        for (const auto& [key, entry] : catalogue.All()) {
            // A counted text or one with placeholders is composed on screen and has no one line to speak.
            if (entry.plural || entry.text.find('{') != std::string::npos) continue;
            WavInfo info;
            std::string error;
            ASSERT_TRUE(ReadWavFile((voices / (key + ".wav")).string(), info, error)) << error;
            EXPECT_EQ(info.channels, 1) << key;
            EXPECT_EQ(info.sampleRate, 16000u) << key;
            // A clip with a good header but next to no sound in it would pass the checks above.
            EXPECT_GT(info.Length(), 0.1f) << catalogue.Language() << " " << key << ": " << entry.text;
        }
    }
    // The loop runs over whatever the folder holds, so a catalogue that went missing would
    // otherwise go unnoticed. Adding a language means raising this number.
    EXPECT_EQ(languages, 8);
}

}  // namespace
}  // namespace engine
