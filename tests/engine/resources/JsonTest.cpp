/*
 * Checks the JSON helpers for parsing text, reading files and writing them. Failures come back as
 * false plus an error string that starts with the origin, and for parse faults also the line and
 * column, so many tests compare that prefix exactly. The file tests work in a TempDir, and the
 * write tests also check that no temporary file is left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folder is named after the running test, so this can be constructed only inside one. It is
// cleared first, because an aborted earlier run may have left files there.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("pairlink-json-" + std::string(info->name()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ParseErrorCase {
    const char* text;
    const char* where;  // origin:line:column
    const char* fault;  // part of nlohmann's description
};

TEST(JsonTest, ParseErrorsNameOriginLineColumnAndFault) {
    const ParseErrorCase cases[] = {
        {"{\n  \"a\": }", "levels.json:2:8:", "unexpected '}'"},
        {"{\"a\": 1,\n\n   \"b\" 2}", "levels.json:3:8:", "expected ':'"},
        {"[1, 2", "levels.json:1:6:", "unexpected end of input"},
        {"", "levels.json:1:1:", "unexpected end of input"},
        {"{\"a\": tru}", "levels.json:1:10:", "invalid literal"},  // seen at the character after
    };
    for (const auto& c : cases) {
        Json out;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, "levels.json", out, error)) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << "text: " << c.text << "\nerror: " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

TEST(JsonTest, HostileDocumentsAreFaultsWithPlaceAndField) {
    // The opening object is level 1 and takes six characters before the first bracket in column 7.
    // Level 257 is the 256th bracket, in column 7 + 255 = 262, which is the place the third case
    // expects. The limit has to act during the parse, long before the 100000th level.
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"b\": 1}";
    const ParseErrorCase cases[] = {
        {"{\"levels\": [{\"count\": 1},\n {\"count\": 1e999}]}",
         "t.json:2:12: field \"levels[1].count\":", "number overflow"},
        {"[-1e999]", "t.json:1:2: field \"[0]\":", "number overflow"},
        {deep.c_str(), "t.json:1:262:", "nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        Json out;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, "t.json", out, error));
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    // Brackets inside strings are text, not nesting.
    Json out;
    std::string error;
    // The escaped quote does not end the string, so the brace after it is text as well.
    EXPECT_TRUE(ParseJson("{\"a\": \"" + std::string(1000, '[') + "\\\"{\"}", "t.json", out, error)) << error;
}

TEST(JsonTest, LargeObjectsParseInLinearTimeAndKeepTheLaterOfTwinKeys) {
    std::string text = "{";
    for (int i = 0; i < 200000; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    // Both keys already exist. The later values replace the earlier ones without adding entries,
    // so the size stays 200000 and k0 remains first.
    text += "\"k5\": \"again\", \"k199999\": true}";
    Json out;
    std::string error;
    // Quadratic insertion would take many seconds here; the test's own timeout catches a regression.
    ASSERT_TRUE(ParseJson(text, "big.json", out, error)) << error;
    EXPECT_EQ(out.size(), 200000u);
    EXPECT_EQ(out["k5"], "again");
    EXPECT_EQ(out.begin().key(), "k0");
    EXPECT_EQ(out["k199999"], true);

    JsonLimits small;
    small.maxBytes = 100;
    EXPECT_FALSE(ParseJson(text, "big.json", out, error, small));
    EXPECT_NE(error.find("more than the 100"), std::string::npos) << error;
}

TEST(JsonTest, ReadFileRefusesSpecialAndOversizedFiles) {
    TempDir dir;
    Json out;
    std::string error;
    // /dev/zero has no end, so it must be refused by its file type before any reading starts.
    EXPECT_FALSE(ReadJsonFile("/dev/zero", out, error));
    EXPECT_NE(error.find("/dev/zero: not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(ReadJsonFile(dir.Path().string(), out, error));

    // The temporary stream closes at the end of the statement, so the file is complete when it is
    // read. Two brackets and 200 spaces make 202 bytes.
    std::ofstream(dir.File("big.json")) << "[" << std::string(200, ' ') << "]";
    JsonLimits small;
    small.maxBytes = 100;
    EXPECT_FALSE(ReadJsonFile(dir.File("big.json"), out, error, small));
    EXPECT_NE(error.find("202 bytes, more than the 100"), std::string::npos) << error;
}

TEST(JsonTest, PositionCountsLinesAndColumnsFromOne) {
    const std::string text = "ab\ncd\n\nx";
    EXPECT_EQ(PositionOfOffset(text, 0).line, 1u);
    EXPECT_EQ(PositionOfOffset(text, 1).column, 2u);
    EXPECT_EQ(PositionOfOffset(text, 3).line, 2u);
    EXPECT_EQ(PositionOfOffset(text, 3).column, 1u);
    EXPECT_EQ(PositionOfOffset(text, 7).line, 4u);
    EXPECT_EQ(PositionOfOffset(text, 100).line, 4u);  // clamped to the end
}

TEST(JsonTest, ReadFileReportsMissingFileAndBadContentWithItsPath) {
    TempDir dir;
    Json out;
    std::string error;
    EXPECT_FALSE(ReadJsonFile(dir.File("absent.json"), out, error));
    EXPECT_NE(error.find(dir.File("absent.json")), std::string::npos) << error;

    std::ofstream(dir.File("bad.json")) << "{\n\"x\": [1,,2]\n}";
    EXPECT_FALSE(ReadJsonFile(dir.File("bad.json"), out, error));
    EXPECT_EQ(error.rfind(dir.File("bad.json") + ":2:9:", 0), 0u) << error;
}

// The keys are deliberately not in alphabetical order, so a sorted map would put "apple" first and
// fail the comparison.
TEST(JsonTest, WriteThenReadKeepsFieldOrder) {
    TempDir dir;
    Json value = Json::object();
    value["zebra"] = 1;
    value["apple"] = Json::array({1, 2});
    value["mango"] = "m";
    std::string error;
    ASSERT_TRUE(WriteJsonFile(dir.File("sub/out.json"), value, error)) << error;  // creates the folder
    Json back;
    ASSERT_TRUE(ReadJsonFile(dir.File("sub/out.json"), back, error)) << error;
    EXPECT_EQ(back.dump(), R"({"zebra":1,"apple":[1,2],"mango":"m"})");
    EXPECT_FALSE(fs::exists(dir.File("sub/out.json.tmp")));
}

TEST(JsonTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("save.json");
    std::string error;
    // A braced list of pairs that start with a string becomes an object, here {"coins": 10}.
    ASSERT_TRUE(WriteJsonFile(path, Json{{"coins", 10}}, error));
    const std::string before = Slurp(path);

    // Invalid UTF-8 cannot be serialised: nothing may be written.
    EXPECT_FALSE(WriteJsonFile(path, Json{{"name", std::string("\xff\xfe")}}, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(Slurp(path), before);

    // The rename fails when the target is a non-empty folder: the temporary must go.
    fs::create_directories(dir.File("taken/inner"));
    EXPECT_FALSE(WriteJsonFile(dir.File("taken"), Json{{"a", 1}}, error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;

    // The listing covers the top folder only, which is where temporaries for both targets would
    // lie.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace engine
