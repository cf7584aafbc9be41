/*
 * Checks the reading of level tables in two ways: LevelTable::Check lists every fault as text, and
 * LevelTable::Load fills a vector of levels and returns whether the table was sound. The fixture
 * silences the console log and registers the picture names, which both need in order to tell known
 * pictures from unknown ones, and gives each run a directory for its broken tables. The tests go
 * from the shipped table, which must be clean, to wrong entries, ambiguous pairings and files that
 * cannot be read as a table at all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "levels/LevelTable.h"
#include "support/TestDirs.h"

namespace {

namespace fs = std::filesystem;

std::string SourceDir() {
    return pairlink::testing::SourceDir().string();
}

class LevelTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console switch is shared by the whole program, so TearDown has to turn it on again
        // for the tests that follow.
        engine::Log::SetConsole(false);
        rt.Assets().SetRoot(SourceDir());
        // Without the registered names, every picture in the tables below would be reported as
        // unknown.
        rt.Assets().LoadPictureManifest("assets/pictures.json");  // names register even without the files
        dir = fs::temp_directory_path() / ("pairlink-levels-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::SetConsole(true);
    }
    // Returns the full path because each fault begins with it and the tests compare against that.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }

    engine::Runtime rt;
    fs::path dir;
};

TEST_F(LevelTableTest, TheShippedTableChecksCleanAndLoads) {
    const std::string path = SourceDir() + "/assets/levels.json";
    const std::vector<std::string> faults = LevelTable::Check(path);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;

    std::vector<Level_Config> levels;
    ASSERT_TRUE(LevelTable::Load(path, levels));
    ASSERT_GE(levels.size(), 80u);
    // Levels 10 and 20 have empty entries in the shipped table and are allowed to; an empty entry
    // elsewhere is a fault, as the broken table below shows at levels[6].
    EXPECT_TRUE(levels[9].IsEmpty());
    EXPECT_TRUE(levels[19].IsEmpty());
    ASSERT_FALSE(levels[0].IsEmpty());
    EXPECT_EQ(levels[0].First().LevelSate, LevelSate::Line);
    EXPECT_EQ(levels[0].First().Sp_Left.size(), 3u);
    ASSERT_FALSE(levels[4].IsEmpty());
    EXPECT_EQ(levels[4].First().LevelSate, LevelSate::Drag2);
    EXPECT_EQ(levels[4].First().Sp_Left.size(), 3u);
    EXPECT_EQ(levels[4].First().Sp_Right.size(), 3u);
    bool sawShadow = false;
    for (const Level_Config& level : levels) {
        // First() is read only on entries that are not empty.
        if (level.IsEmpty()) continue;
        for (const engine::Sprite* sprite : level.First().Sp_Right) {
            ASSERT_NE(sprite, nullptr);
            if (sprite->silhouette) sawShadow = true;
        }
    }
    // At least one right-hand picture must come out as a silhouette, or the "shadow:" names were
    // loaded as plain pictures.
    EXPECT_TRUE(sawShadow);
}

TEST_F(LevelTableTest, EveryFaultOfABrokenTableIsNamed) {
    // Ten entries and a stray title give thirteen faults: entry 7 has an unknown field and an
    // unknown shadow picture, entry 9 lacks its kind and has a number among the names, and each of
    // the others has one fault.
    const std::string path = Write("broken.json", R"({"levels": [
        {"kind": "Line", "left": ["dog", "dgo", "bee"], "right": ["bone", "milk", "honey"]},
        {"kind": "Line", "left": ["dog", "cow"], "right": ["bone", "milk"]},
        {"kind": "Line", "left": ["dog", "cow", "bee"], "right": ["bone", "milk"]},
        {"kind": "Drag2", "left": ["fish", "honey", "bone"], "right": ["cat", "bear"]},
        {"kind": "Drag3", "left": ["fish"], "right": ["cat"]},
        {"kind": "Circle", "left": ["dog"], "right": ["bone"]},
        {},
        {"kind": "Line", "left": ["dog", "cow", "bee"], "right": ["bone", "shadow:milk", "shadow:ghost"], "colour": 1},
        {"kind": "Drag", "left": [], "right": []},
        {"left": ["dog", "cow", "bee"], "right": ["bone", "milk", 7]}
    ], "title": "x"})");
    std::vector<std::string> faults;
    {
        // The capture lives only in this block, so it is gone before the one for Load starts
        // further down.
        engine::ScopedLogCapture checking;
        faults = LevelTable::Check(path);
        EXPECT_EQ(checking.Text(), "") << "the checker lists its faults; it does not log them";
    }
    const char* expected[] = {
        "field \"levels[0].left[1]\": unknown picture 'dgo'",
        "field \"levels[1].left\": a Line level needs 3 or 4 pictures, has 2",
        "field \"levels[2].right\": needs at least as many pictures as left (3), has 2",
        "field \"levels[3].right\": needs as many pictures as left (3), has 2",
        "field \"levels[4].left\": a Drag3 level needs 2 to 4 pictures, has 1",
        "field \"levels[5].kind\": unknown kind 'Circle'",
        "field \"levels[6]\": an empty entry plays no board here",
        "field \"levels[7].colour\": unknown field",
        "field \"levels[7].right[2]\": unknown picture 'shadow:ghost'",
        "field \"levels[8].kind\": 'Drag' levels come from their own template",
        "field \"levels[9].kind\": missing",
        "field \"levels[9].right[2]\": expected a picture name",
        "field \"title\": unknown field",
    };
    for (const char* needle : expected) {
        // One match for each expected text, together with the equal total below, means that no
        // fault is missing, repeated or extra.
        int matches = 0;
        for (const std::string& fault : faults) matches += fault.find(needle) != std::string::npos ? 1 : 0;
        EXPECT_EQ(matches, 1) << needle;
    }
    EXPECT_EQ(faults.size(), std::size(expected));
    for (const std::string& fault : faults) EXPECT_EQ(fault.rfind(path, 0), 0u) << fault;  // names the file

    std::vector<Level_Config> levels;
    engine::ScopedLogCapture log;
    EXPECT_FALSE(LevelTable::Load(path, levels));
    EXPECT_TRUE(log.Contains("unknown picture 'dgo'"));
    // Load reports failure but still keeps all ten entries, so an index goes on meaning the same
    // level.
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels[0].First().Sp_Left[1], nullptr);  // the entry stays, without that picture
    EXPECT_TRUE(levels[5].IsEmpty());                  // no kind: nothing to play
    // The good shadow:milk is loaded although the same entry has an unknown picture and an unknown
    // field.
    EXPECT_TRUE(levels[7].First().Sp_Right[1]->silhouette);
}

// A picture twice in one level, or a left picture that the table pairs elsewhere with another of the
// level's right pictures, leaves the player two right-looking answers. A picture and its own silhouette
// are two pictures.
TEST_F(LevelTableTest, EntriesWithTwoRightAnswersAreFaults) {
    // Entry 1 is clean: dog goes with bone in entry 0, but bone is not among entry 1's right
    // pictures, and shadow:dog is not the picture dog.
    const std::string path = Write("answers.json", R"({"levels": [
        {"kind": "Line", "left": ["dog", "cow", "bee"], "right": ["bone", "milk", "honey"]},
        {"kind": "Line", "left": ["dog", "cat", "cow"], "right": ["shadow:dog", "shadow:cat", "shadow:cow"]},
        {"kind": "Line", "left": ["cat", "bear", "dog"], "right": ["fish", "honey", "dog"]},
        {"kind": "Drag2", "left": ["fish", "bone", "milk"], "right": ["bear", "dog", "cat"]}
    ]})");
    // Pairs count in both directions. Entry 3 pairs fish with bear, so in entry 2 the bear on the
    // left fits both honey and fish; entry 2 pairs cat with fish, so in entry 3 the fish on the
    // left fits both bear and cat. Comparing the whole list also fixes the order and shows that
    // entries 0 and 1 add nothing.
    const std::vector<std::string> expected = {
        path + ": field \"levels[2].right[2]\": picture 'dog' is used twice (also at left[2])",
        path +
            ": field \"levels[2]\": two right answers: left[1] 'bear' also goes with right[0] 'fish', as "
            "levels[3] "
            "pairs them",
        path +
            ": field \"levels[3]\": two right answers: left[0] 'fish' also goes with right[2] 'cat', as "
            "levels[2] "
            "pairs them",
    };
    EXPECT_EQ(LevelTable::Check(path), expected);
}

TEST_F(LevelTableTest, ShortOrUnreadableTablesAreFaults) {
    struct Case {
        const char* text;
        const char* needle;
    };
    // The cases fail at different stages: too few entries, a wrong type inside, a wrong type at
    // the top, text that breaks off, and 1e999, which is beyond the range of a double.
    const Case cases[] = {
        {R"({"levels": [{}, {"kind": "Line", "left": ["dog", "cow", "bee"], "right": ["bone", "milk", "honey"]}]})",
         "field \"levels\": has 2 entries; the table needs at least three"},
        {R"({"levels": {}})", "field \"levels\": expected an array"},
        {R"([1, 2, 3])", "top level: expected an object"},
        {R"({"levels": [)", "broken.json"},
        {R"({"levels": [{}, {}, {"count": 1e999}]})", "field \"levels[2].count\": number overflow"},
    };
    // The brackets balance, so depth is the only thing wrong with the text. A reader that recursed
    // once per bracket without a limit could run out of stack here.
    const std::string deep =
        "{\"levels\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"x\": 1}";
    for (const Case& c : cases) {
        const std::string path = Write("broken.json", c.text);
        const std::vector<std::string> faults = LevelTable::Check(path);
        // Stops before front() is called on an empty list.
        ASSERT_FALSE(faults.empty()) << c.text;
        EXPECT_NE(faults.front().find(c.needle), std::string::npos) << faults.front();
    }
    const std::vector<std::string> deepFaults = LevelTable::Check(Write("deep.json", deep));
    ASSERT_EQ(deepFaults.size(), 1u);
    EXPECT_NE(deepFaults[0].find("nested deeper than"), std::string::npos) << deepFaults[0];
    // Starts with three levels so that the last check proves something: a failed Load must empty
    // the vector, not leave old levels in it.
    std::vector<Level_Config> levels(3);
    EXPECT_FALSE(LevelTable::Load((dir / "missing.json").string(), levels));
    EXPECT_TRUE(levels.empty());
}

}  // namespace
