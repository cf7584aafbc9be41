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

fs::path WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / ("pairlink-text-" + name);
    std::ofstream(path) << text;
    return path;
}

TEST(TextCatalogueTest, ReadsTextsByKeyAndAMissingKeyReadsAsItselfLoggedOnce) {
    TextCatalogue catalogue;
    const fs::path path = WriteFile("good.json", R"({"texts": {"tip.line": "Join", "fail.title": "OOPS!"}})");
    ASSERT_TRUE(catalogue.Load(path.string()));
    EXPECT_EQ(catalogue.Get("fail.title"), "OOPS!");
    Log::SetConsole(false);
    ScopedLogCapture log;
    EXPECT_EQ(catalogue.Get("picture.nothing"), "picture.nothing");
    EXPECT_EQ(catalogue.Get("picture.nothing"), "picture.nothing");
    EXPECT_EQ(log.Text().find("no text for key \"picture.nothing\""),
              log.Text().rfind("no text for key \"picture.nothing\""));
    EXPECT_TRUE(log.Contains("no text for key \"picture.nothing\""));
    Log::SetConsole(true);
    fs::remove(path);
}

TEST(TextCatalogueTest, FaultsNameTheFileAndTheEntryAndKeepTheGoodEntries) {
    struct Case {
        const char* text;
        const char* fault;
        bool keepsGood;
    };
    const Case cases[] = {
        {R"({"texts": {"a": "A", "b": 3}})", R"(texts "b": is not a string)", true},
        {R"({"texts": {"a": "A", "": "empty"}})", "texts: an empty key", true},
        {R"({"texts": ["a"]})", R"(field "texts" is not an object)", false},
        {R"({"texts": {"a": )", "bad.json:1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::SetConsole(false);
        const fs::path path = WriteFile("bad.json", c.text);
        TextCatalogue catalogue;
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
        for (const auto& [field, value] : level.items()) {
            if (!value.is_array()) continue;
            for (const Json& picture : value) {
                if (!picture.is_string()) continue;
                std::string name = picture.get<std::string>();
                if (name.rfind("shadow:", 0) == 0) name.erase(0, 7);
                EXPECT_NE(catalogue.Find("picture." + name), nullptr) << name;
                ++pictures;
            }
        }
    }
    EXPECT_GT(pictures, 100);
    for (const char* key : {"tip.line", "tip.drag", "tip.sort", "tip.match", "succ.title", "fail.title"})
        EXPECT_NE(catalogue.Find(key), nullptr) << key;
}

// The build speaks every line of the catalogue into a clip of its own, named by the key.
TEST(TextCatalogueTest, TheBuildSpeaksEveryEnglishLineIntoAMonoClip) {
    TextCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load((pairlink::testing::SourceDir() / "assets/text/en.json").string()));
    const fs::path voices = pairlink::testing::BinaryDir() / "generated/resources/Voice/en";
    for (const auto& [key, text] : catalogue.All()) {
        WavInfo info;
        std::string error;
        ASSERT_TRUE(ReadWavFile((voices / (key + ".wav")).string(), info, error)) << error;
        EXPECT_EQ(info.channels, 1) << key;
        EXPECT_EQ(info.sampleRate, 16000u) << key;
        EXPECT_GT(info.Length(), 0.1f) << key << ": " << text;
    }
}

}  // namespace
}  // namespace engine
