// The contract every preferences store keeps, run against the in-memory store, the SQLite store, and
// the SQLite store closed and reopened between the writes and the reads (so every case also checks
// what reached the file).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsTestFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "support/Names.h"

namespace engine {
namespace {

using pairlink::testing::Numbered;

struct StoreKind {
    std::string name;
    std::function<std::unique_ptr<PrefsStore>(const std::string& path)> open;
    // When true, AfterWrites closes the store and opens it again, so the reads see the file. It is
    // false for Memory, which would come back empty.
    bool reopenBeforeReads;
};

std::unique_ptr<PrefsStore> OpenSqlite(const std::string& path) {
    std::string error;
    auto store = SqlitePrefs::Open(path, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

class PrefsContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        path_ = folder_.Path("nested/folder/prefs.sqlite");
        store_ = GetParam().open(path_);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `store_`
        // without checking it.
        ASSERT_NE(store_, nullptr);
    }
    void TearDown() override { Log::SetConsole(true); }

    // The store to read from once the writes are done.
    PrefsStore& AfterWrites() {
        if (GetParam().reopenBeforeReads) {
            // The old store is closed before its path is opened again. This destroys what `store_`
            // pointed to, so a reference from an earlier call must not be used once this has run
            // again.
            store_.reset();
            store_ = GetParam().open(path_);
        }
        return *store_;
    }

    PrefsTestFolder folder_;
    std::string path_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsContract, ReadsAreTypedAndAnythingElseGivesTheFallback) {
    store_->SetInt("int", 42);
    store_->SetFloat("float", 2.5f);
    store_->SetString("string", "text");
    store_->SetInt("retyped", 1);
    store_->SetString("retyped", "one");  // a set replaces the entry, type and all
    store_->SetString("emptyString", "");
    PrefsStore& prefs = AfterWrites();

    // Each key is read as all three types, and a read of the wrong type converts nothing: `int`
    // holds 42, yet as a float it gives -1.5 and as a string "fallback". `emptyString` exists and
    // gives "", which tells it from a missing key.
    struct Case {
        const char* key;
        bool exists;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Fallbacks are -1, -1.5 and "fallback".
    const Case cases[] = {
        {"int", true, 42, -1.5f, "fallback"}, {"float", true, -1, 2.5f, "fallback"},
        {"string", true, -1, -1.5f, "text"},  {"retyped", true, -1, -1.5f, "one"},
        {"emptyString", true, -1, -1.5f, ""}, {"missing", false, -1, -1.5f, "fallback"},
        {"", false, -1, -1.5f, "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.HasKey(c.key), c.exists);
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(prefs.GetString(c.key, "fallback"), c.asString);
    }
}

TEST_P(PrefsContract, KeysAndValuesAreStoredLiterally) {
    const std::string texts[] = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "a; DELETE FROM prefs",
        "?1 ?2 :name @p $v",
        "%_*[]\\",
        "",
        " padded ",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
        "\xC3\xA9t\xC3\xA9 \xF0\x9F\x90\xB6",
        std::string(10000, 'x'),
    };
    // Each text serves as a key and as part of its value, so quotes, SQL, placeholders, wildcards
    // and a zero byte are tried in both places. The text with the zero byte is built with its
    // length, 3 + 1 + 6 = 10, since a plain C string would end at the zero.
    for (const std::string& text : texts) store_->SetString(text, text + "|value");
    PrefsStore& prefs = AfterWrites();

    EXPECT_EQ(prefs.Entries().size(), std::size(texts));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(prefs.GetString(text, "missing"), text + "|value");
    }
}

TEST_P(PrefsContract, NumbersKeepTheirExactValue) {
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const float floats[] = {0.1f,
                            -0.f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(ints); ++i) store_->SetInt(Numbered("i", i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store_->SetFloat(Numbered("f", i), floats[i]);
    // Kept out of the table because NaN is unequal to itself. SQLite turns a NaN bound as a double
    // into NULL, so this value needs care from a store that writes to a file.
    store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PrefsStore& prefs = AfterWrites();

    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(prefs.GetInt(Numbered("i", i)), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float read = prefs.GetFloat(Numbered("f", i));
        EXPECT_EQ(read, floats[i]);
        // -0.f == 0.f is true, so the sign has to be compared separately.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    // The fallback is 1, so a lost entry cannot pass for a NaN.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.f)));
}

TEST_P(PrefsContract, EntriesAreSortedByKeyWithTheirTypes) {
    store_->SetString("b", "bee");
    store_->SetInt("a", 1);
    store_->SetFloat("B", 0.5f);
    store_->SetInt("a b", 2);
    store_->SetString("", "empty key");
    // The order is by byte value: the empty key first, then "B" (0x42) before "a" (0x61), and "a"
    // before the longer "a b". An order blind to case would put "B" after "a b", and keys blind to
    // case would merge it with "b".
    const std::vector<PrefsEntry> expected = {
        {"", std::string("empty key")}, {"B", 0.5f}, {"a", 1}, {"a b", 2}, {"b", std::string("bee")}};

    const std::vector<PrefsEntry> entries = AfterWrites().Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].value, expected[i].value) << entries[i].key;
    }
}

TEST_P(PrefsContract, DeletingRemovesEntriesAndTheStoreGoesOnWorking) {
    store_->SetInt("keep", 1);
    store_->SetInt("drop", 2);
    store_->DeleteKey("drop");
    store_->DeleteKey("never there");
    PrefsStore& afterDelete = AfterWrites();
    EXPECT_TRUE(afterDelete.HasKey("keep"));
    EXPECT_FALSE(afterDelete.HasKey("drop"));
    EXPECT_EQ(afterDelete.GetInt("drop", -1), -1);

    afterDelete.DeleteAll();
    // Set on the store just cleared, before the second AfterWrites may replace it. The single
    // entry left shows both that the clearing held and that later sets still work.
    afterDelete.SetString("after", "clear");
    const std::vector<PrefsEntry> entries = AfterWrites().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "after");
}

// The last lambda makes each kind's name the suffix of its test names, for which GoogleTest takes
// letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsContract,
    ::testing::Values(StoreKind{"Memory", [](const std::string&) { return std::make_unique<MemoryPrefs>(); },
                                false},
                      StoreKind{"Sqlite", OpenSqlite, false}, StoreKind{"SqliteReopened", OpenSqlite, true}),
    [](const ::testing::TestParamInfo<StoreKind>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
