// Profiles that are damaged or cannot be written are kept, not moved aside: a store with a damaged page
// is rebuilt from what still reads; a read-only file, or one with a journal or log that is not a plain
// file, is read, left as it is, and the player is told once that progress cannot be saved.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PrefsTestFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kExtraEntries = 300;

class SqlitePrefsKeptProfile : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // A closed profile: the player's level and coins, then `extra` entries of 100 bytes each.
    void MakeProfile(int extra) {
        auto store = SqlitePrefs::Open(path_);
        ASSERT_NE(store, nullptr);
        store->SetInt("LevelNum", 67);
        store->SetInt("Coins", 1200);
        for (int i = 0; i < extra; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }

    PrefsTestFolder folder_;
    std::string path_ = folder_.Path("prefs.sqlite");
};

// The pages of a store file whose b-tree page type is `type` (0x0a a leaf of an index, 0x0d a leaf of a
// table), by number from 1.
std::vector<size_t> PagesOfType(const std::string& bytes, unsigned char type) {
    size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    if (pageSize == 1) pageSize = 65536;
    std::vector<size_t> pages;
    for (size_t page = 1; page * pageSize <= bytes.size(); ++page) {
        const size_t header = (page - 1) * pageSize + (page == 1 ? 100 : 0);
        if (static_cast<unsigned char>(bytes[header]) == type) pages.push_back(page);
    }
    return pages;
}

// Overwrites the first 16 bytes of page `page` (its b-tree header and the start of its cell pointers).
void DamagePage(const std::string& path, size_t page) {
    std::string bytes = PrefsTestFolder::ReadBytes(path);
    const size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    for (size_t i = 0; i < 16; ++i) bytes[(page - 1) * pageSize + i] = '\xff';
    PrefsTestFolder::WriteBytes(path, bytes);
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

TEST_F(SqlitePrefsKeptProfile, ADamagedPageCostsOnlyTheRowsOnItAndTheDamagedFileIsSetAsideBesideTheNewOne) {
    struct Case {
        const char* name;
        int extra;               // entries beyond the level and the coins
        unsigned char pageType;  // the kind of page damaged
        size_t whichOfKind;      // the n-th page of that kind (0 = the first)
        size_t keptAtLeast;      // entries that must come through
        size_t keptAtMost;
    };
    const Case cases[] = {
        // The key index alone: every entry is in the table, and the index is built anew from it.
        {"the page of the key index", 0, 0x0a, 0, 2, 2},
        // One leaf of the table, away from the level and the coins: the rows on it are lost, no others.
        {"one page of the table", kExtraEntries, 0x0d, 3, kExtraEntries - 60, kExtraEntries + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.Root());
        fs::create_directories(folder_.Root());
        MakeProfile(c.extra);
        const std::vector<size_t> pages = PagesOfType(PrefsTestFolder::ReadBytes(path_), c.pageType);
        ASSERT_GT(pages.size(), c.whichOfKind);
        if (c.pageType == 0x0a) {
            ASSERT_EQ(pages.size(), 1u) << "the index spans more than one page";
        }
        DamagePage(path_, pages[c.whichOfKind]);
        const std::string damaged = PrefsTestFolder::ReadBytes(path_);

        ScopedLogCapture log;
        auto store = SqlitePrefs::Open(path_);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("LevelNum"), 67);
        EXPECT_EQ(store->GetInt("Coins"), 1200);
        const size_t kept = store->Entries().size();
        EXPECT_GE(kept, c.keptAtLeast);
        EXPECT_LE(kept, c.keptAtMost);
        EXPECT_FALSE(store->SaveFailed());
        EXPECT_TRUE(log.Contains("entries that still read")) << log.Text();

        const auto aside = folder_.Matching("prefs.sqlite.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(PrefsTestFolder::ReadBytes(folder_.Path(aside[0])), damaged);
        EXPECT_TRUE(log.Contains(aside[0])) << log.Text();
        EXPECT_TRUE(folder_.Matching("prefs.sqlite.rebuilt").empty());

        store->SetInt("Coins", 1210);
        store.reset();
        EXPECT_EQ(IntegrityCheck(path_), "ok");
        auto reopened = SqlitePrefs::Open(path_);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetInt("Coins"), 1210);
        EXPECT_EQ(reopened->Entries().size(), kept);
        EXPECT_EQ(folder_.Matching("prefs.sqlite.corrupt-").size(), 1u);
    }
}

// What a store that may not write this run must do: give the values it read, keep the run's sets in
// memory, say once that they cannot be saved, and leave the file and what lies beside it as they were.
void ExpectReadAndLeftAlone(SqlitePrefs& store) {
    EXPECT_EQ(store.GetInt("LevelNum"), 67);
    EXPECT_EQ(store.GetInt("Coins"), 1200);
    EXPECT_TRUE(store.SaveFailed());
    EXPECT_TRUE(store.TakeSaveFailureNotice());
    EXPECT_FALSE(store.TakeSaveFailureNotice()) << "the player is told once";
    store.SetInt("Coins", 1300);
    store.SetString("ShopCars", "{}");
    store.DeleteKey("LevelNum");
    store.Flush();
    EXPECT_EQ(store.GetInt("Coins"), 1300);
    EXPECT_EQ(store.GetString("ShopCars"), "{}");
    EXPECT_FALSE(store.HasKey("LevelNum"));
}

TEST_F(SqlitePrefsKeptProfile, AJournalOrLogThatIsNotAPlainFileIsLeftAloneAndTheProfileIsReadNotWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> plant;
        fs::file_type kind;  // what must still lie there afterwards
        const char* sidecar;
    };
    const Case cases[] = {
        {"a log that is a folder", [](const std::string& p) { fs::create_directory(p + "-wal"); },
         fs::file_type::directory, "-wal"},
        {"a log that links to a device",
         [](const std::string& p) { fs::create_symlink("/dev/null", p + "-wal"); }, fs::file_type::symlink,
         "-wal"},
        {"a log that links to a device of zeros",
         [](const std::string& p) { fs::create_symlink("/dev/zero", p + "-wal"); }, fs::file_type::symlink,
         "-wal"},
        {"a journal that is a folder", [](const std::string& p) { fs::create_directory(p + "-journal"); },
         fs::file_type::directory, "-journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.Root());
        fs::create_directories(folder_.Root());
        MakeProfile(0);
        c.plant(path_);
        const std::string before = PrefsTestFolder::ReadBytes(path_);

        ScopedLogCapture log;
        {
            auto store = SqlitePrefs::Open(path_);
            ASSERT_NE(store, nullptr);
            ExpectReadAndLeftAlone(*store);
        }
        EXPECT_TRUE(log.Contains(path_ + c.sidecar)) << log.Text();
        EXPECT_TRUE(log.Contains("cannot be saved")) << log.Text();
        EXPECT_EQ(PrefsTestFolder::ReadBytes(path_), before);
        EXPECT_EQ(fs::symlink_status(path_ + c.sidecar).type(), c.kind);
        EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty());
        EXPECT_TRUE(folder_.Matching("prefs.sqlite.set-aside").empty());
    }
}

// Runs `check` in a child that cannot write the file: as an unprivileged user when the tests run as root
// (root writes read-only files). The child's exit status is the check's.
void RunWhereTheFileIsReadOnly(const std::string& path, const std::function<bool()>& check) {
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: cannot become an unprivileged user";
}

TEST_F(SqlitePrefsKeptProfile, AReadOnlyProfileIsPlayedFromAndKeptUntouched) {
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "in a folder that can be written"
                                    : "in a folder that cannot be written");
        fs::remove_all(folder_.Root());
        fs::create_directories(folder_.Root());
        MakeProfile(0);
        ASSERT_EQ(::chmod(folder_.Root().c_str(), folderWritable ? 0777 : 0755), 0);
        const std::string before = PrefsTestFolder::ReadBytes(path_);
        const std::string path = path_;
        RunWhereTheFileIsReadOnly(path_, [path] {
            ScopedLogCapture log;
            auto store = SqlitePrefs::Open(path);
            if (!store) return false;
            ExpectReadAndLeftAlone(*store);
            EXPECT_TRUE(log.Contains("read-only")) << log.Text();
            return !::testing::Test::HasFailure();
        });
        EXPECT_EQ(PrefsTestFolder::ReadBytes(path_), before);
        EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty());
        ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
        auto store = SqlitePrefs::Open(path_);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins"), 1200);
    }
}

// A file whose table refuses one key, as a full disk refuses a write.
void AddRefusingTrigger(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '") +
                            key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SqlitePrefsKeptProfile, AFailedWriteIsLoggedAndNoticedOnceAndLaterSetsAreStillTried) {
    MakeProfile(0);
    AddRefusingTrigger(path_, "Refused");
    auto store = SqlitePrefs::Open(path_);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->SaveFailed());
    EXPECT_FALSE(store->TakeSaveFailureNotice());

    ScopedLogCapture log;
    store->SetInt("Refused", 1);
    EXPECT_TRUE(log.Contains("writing 'Refused'")) << log.Text();
    EXPECT_TRUE(store->SaveFailed());
    EXPECT_TRUE(store->TakeSaveFailureNotice());
    store->SetInt("Refused", 2);
    EXPECT_FALSE(store->TakeSaveFailureNotice());
    store->SetInt("Coins", 1300);  // tried, and stored
    EXPECT_EQ(store->GetInt("Coins"), 1300);
    store.reset();
    auto reopened = SqlitePrefs::Open(path_);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins"), 1300);
    EXPECT_FALSE(reopened->HasKey("Refused"));
}

}  // namespace
}  // namespace engine
