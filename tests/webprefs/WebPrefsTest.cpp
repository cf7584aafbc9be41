/*
 * Runs WebPrefs against replacements for the three C functions it calls, so that loading, saving
 * and failing can be tested outside a browser. The replacements share file-level state: stored is
 * what the browser would hold, and two flags make writes or the load fail. The tests write through
 * one WebPrefs and then open another, or look into stored, to see what really arrived. The state
 * outlives a single test, so SetUp resets it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "backends/web/WebBindings.h"
#include "backends/web/WebPrefs.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"

// The browser's storage, played by a map; a write can be refused as a full store would.
namespace {
// Maps a key to the JSON text of its value, quotes and escapes included, so that the load can
// paste it in unchanged.
std::map<std::string, std::string> stored;
bool refuseWrites = false;
bool storeUnreadable = false;
}  // namespace

extern "C" {
// Joins the entries into one JSON object. Keys are inserted without escaping, so the tests must
// use keys free of quotes and backslashes.
char* pl_prefs_load() {
    if (storeUnreadable) return nullptr;
    std::string all = "{";
    for (const auto& [key, text] : stored) {
        // A length above 1 means that an entry already follows the opening brace.
        if (all.size() > 1) all += ",";
        all += "\"" + key + "\":" + text;
    }
    all += "}";
    // The buffer has room for the closing zero and is not released here: it passes to the caller.
    char* copy = static_cast<char*>(std::malloc(all.size() + 1));
    std::memcpy(copy, all.c_str(), all.size() + 1);
    return copy;
}
int pl_prefs_write(const char* key, const char* value) {
    // A refused write leaves the earlier value in place and reports 0; success is 1.
    if (refuseWrites) return 0;
    stored[key] = engine::Json(std::string(value)).dump();  // the stored text, as a JSON string for the load
    return 1;
}
// A null key empties the whole store. Deletes succeed even while refuseWrites is set, and so does
// erasing a key that is absent.
int pl_prefs_delete(const char* key) {
    if (key == nullptr) {
        stored.clear();
    } else {
        stored.erase(key);
    }
    return 1;
}
}

namespace engine::web {
namespace {

class WebPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stored.clear();
        refuseWrites = false;
        storeUnreadable = false;
    }
};

TEST_F(WebPrefsTest, EveryStoredRowIsReadByItsTypeAndAFaultyOneIsLeftOutWithALogLine) {
    struct Case {
        const char* stored;  // the JSON text of the stored entries
        const char* kept;    // the key that survives with its value, or "" for none
        const char* logged;  // a fragment of the log line, or "" for none
    };
    // A good row is JSON within JSON: a string whose text is an object with a single type name.
    // The faulty ones break one rule each; 99999999999, for example, is beyond the 2147483647 that
    // a 32-bit int can hold.
    const Case cases[] = {
        {R"({"LevelNum": "{\"int\":2}"})", "LevelNum", ""},
        {R"({"NowGrade": "{\"float\":10.5}"})", "NowGrade", ""},
        {R"({"UserName": "{\"string\":\"Ann\"}"})", "UserName", ""},
        {R"({"LevelNum": "{\"int\":99999999999}"})", "", "out of range"},
        {R"({"LevelNum": "{\"int\":\"2\"}"})", "", "unknown type"},
        {R"({"LevelNum": "{\"int\":2,\"float\":1}"})", "", "not one typed value"},
        {R"({"LevelNum": "not json"})", "", "not one typed value"},
        {R"({"LevelNum": 2})", "", "not stored text"},
        {R"([1, 2])", "", "cannot be read"},
    };
    for (const Case& c : cases) {
        // Log and prefs are new for each case, so the entry count and the log line belong to that
        // row alone.
        ScopedLogCapture log;
        MemoryPrefs prefs;
        WebPrefs::ReadEntries(c.stored, prefs);
        const std::string kept = c.kept;
        EXPECT_EQ(prefs.Entries().size(), kept.empty() ? 0u : 1u) << c.stored;
        if (!kept.empty()) {
            EXPECT_TRUE(prefs.HasKey(kept)) << c.stored;
        }
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged)) << c.stored << "\n" << log.Text();
        }
    }
    MemoryPrefs typed;
    WebPrefs::ReadEntries(R"({"A": "{\"int\":-3}", "B": "{\"float\":0.25}", "C": "{\"string\":\"x\"}"})",
                          typed);
    // The defaults differ from the stored values, so a key that was not read would show up here.
    EXPECT_EQ(typed.GetInt("A", 0), -3);
    EXPECT_FLOAT_EQ(typed.GetFloat("B", 0.f), 0.25f);
    EXPECT_EQ(typed.GetString("C", ""), "x");
}

TEST_F(WebPrefsTest, ValuesSurviveAReopenAndARefusedWriteIsNotShownAsSaved) {
    {
        auto prefs = WebPrefs::Open();
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("LevelNum", 2);
        prefs->SetFloat("NowGrade", 10.f);
        prefs->SetString("UserName", "Ann");
    }
    auto reopened = WebPrefs::Open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("LevelNum"), 2);
    EXPECT_FLOAT_EQ(reopened->GetFloat("NowGrade"), 10.f);
    EXPECT_EQ(reopened->GetString("UserName"), "Ann");

    ScopedLogCapture log;
    refuseWrites = true;
    reopened->SetInt("LevelNum", 3);
    // The refused 3 is not kept in memory either, so the game sees the same 2 that the browser
    // holds.
    EXPECT_EQ(reopened->GetInt("LevelNum"), 2);
    EXPECT_TRUE(log.Contains("could not be saved")) << log.Text();
    // Taking the notice also clears it, so one failure is announced once.
    EXPECT_TRUE(reopened->TakeSaveFailureNotice());
    EXPECT_FALSE(reopened->TakeSaveFailureNotice());
    refuseWrites = false;
    // Writes are allowed again, so it is the value that is turned down: JSON has no number for
    // infinity.
    reopened->SetFloat("NowGrade", std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(reopened->GetFloat("NowGrade"), 10.f);

    storeUnreadable = true;
    EXPECT_EQ(WebPrefs::Open(), nullptr);
}

TEST_F(WebPrefsTest, ABatchReachesTheBrowserWholeWhenItEndsAndAFailedOneShowsWhatTheBrowserHolds) {
    auto prefs = WebPrefs::Open();
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt("Coins", 40);
    prefs->SetString("Old", "x");
    {
        PrefsBatch outer(*prefs);
        prefs->SetInt("Coins", 0);
        {
            // The end of the inner batch writes nothing; the changes wait for the outermost one to
            // end.
            PrefsBatch inner(*prefs);
            prefs->SetString("ShopCars", "bought");
            prefs->DeleteKey("Old");
        }
        EXPECT_EQ(prefs->GetInt("Coins"), 0);  // reads inside see the batch
        EXPECT_EQ(stored.count("ShopCars"), 0u) << "written before the batch ended";
        EXPECT_EQ(stored.count("Old"), 1u);
    }
    auto reopened = WebPrefs::Open();
    EXPECT_EQ(reopened->GetInt("Coins"), 0);
    EXPECT_EQ(reopened->GetString("ShopCars"), "bought");
    EXPECT_FALSE(reopened->HasKey("Old"));

    ScopedLogCapture log;
    {
        PrefsBatch batch(*reopened);
        reopened->SetInt("Coins", 100);
        // Set after SetInt but inside the batch, so the refusal meets the write made when the
        // batch ends. The value then falls back from 100 to the browser's 0.
        refuseWrites = true;
    }
    refuseWrites = false;
    EXPECT_EQ(reopened->GetInt("Coins"), 0);
    EXPECT_TRUE(log.Contains("could not be saved in full")) << log.Text();
}

}  // namespace
}  // namespace engine::web
