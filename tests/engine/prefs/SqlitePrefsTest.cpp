/*
 * Opens preference stores on real files in a test folder and checks what comes back through the
 * store's getters, through raw SQLite calls and as bytes on disk. The usual path is to put a file
 * in place, open it through the fixture with the log captured, then compare the values, the log
 * text and the names of files left beside it. One path is shared by successive stores, so a store
 * has to be closed, by reset or by leaving its scope, before the next open of that path. The tests
 * at the end work on the path rules and on environment variables, which are process-wide and so
 * must be put back.
 */
#include "engine/prefs/SqlitePrefs.h"
#include "support/TestDirs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "PrefsTestFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture object for each test, so folder_ is constructed anew each time
// and no open store is carried from one test to the next.
class SqlitePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    // Turns the console on whatever its state was before SetUp; a test that needs it off must rely
    // on SetUp, not on an earlier test.
    void TearDown() override { Log::SetConsole(true); }

    // Uses EXPECT because ASSERT can only leave a function that returns void. A failed open is
    // therefore recorded with its error text but the test runs on, and the caller must still check
    // for null before it uses the store.
    std::unique_ptr<SqlitePrefs> OpenOrFail(const std::string& path) {
        std::string error;
        auto store = SqlitePrefs::Open(path, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    PrefsTestFolder folder_;
};

// Builds a real SQLite file from `sql`, for files that are databases but not stores.
void MakeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT here leaves only this helper: the calling test carries on after a failure, though it
    // is marked as failed.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // Runs all statements in the string, separated by semicolons, so one call can create a table
    // and fill it. The message stays null on success, which sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

TEST_F(SqlitePrefsTest, ValuesSurviveReopeningInFoldersItCreated) {
    const std::string path = folder_.Path("a/b/c/prefs.sqlite");
    {
        // The inner scope closes the first store, so the values read further down come from the
        // file and not from a live object.
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Path(), path);
        store->SetInt("LevelNum", 7);
        // A second set of the same key has to replace the first: the reopened store must give 8,
        // not 7.
        store->SetInt("LevelNum", 8);
        // A quarter is exact in binary floating point, so the test can compare with EXPECT_EQ
        // after the round trip.
        store->SetFloat("Volume", 0.25f);
        store->SetString("UserName", "Ann");
    }
    auto reopened = OpenOrFail(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("LevelNum"), 8);
    EXPECT_EQ(reopened->GetFloat("Volume"), 0.25f);
    EXPECT_EQ(reopened->GetString("UserName"), "Ann");
    EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty());
}

TEST_F(SqlitePrefsTest, SetIsOnDiskWhenItReturnsEvenIfTheProcessIsKilled) {
    const std::string path = folder_.Path("prefs.sqlite");
    // The child sends one byte through this pipe: 'k' once its sets have returned, 'f' if the
    // store did not open. The parent kills it only after that byte, so the kill cannot come before
    // the sets.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto store = SqlitePrefs::Open(path);
        char status = 'f';
        if (store) {
            store->SetInt("Coins", 10);
            store->SetInt("Coins", 250);
            store->SetString("UnlockedSkin", "1|4");
            status = 'k';
        }
        // Report, then wait to be killed: no destructor or exit path gets to flush anything.
        if (write(ready[1], &status, 1) != 1) _exit(2);
        // pause returns when a signal handler has run, so the loop keeps the child from falling
        // through into the parent's half of the test.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies without reporting makes
    // the read return 0 instead of blocking for ever.
    close(ready[1]);
    char status = 0;
    ASSERT_EQ(read(ready[0], &status, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int waitStatus = 0;
    // Waiting does two jobs: the system has released the dead child's file locks before the
    // reopen, and the status shows that the child died from SIGKILL and did not leave through
    // _exit.
    ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
    ASSERT_TRUE(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGKILL);
    // Checked only after the child has been reaped, so a failed open in the child does not leave a
    // process behind.
    ASSERT_EQ(status, 'k') << "the child could not open the store";

    auto reopened = OpenOrFail(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins"), 250);
    EXPECT_EQ(reopened->GetString("UnlockedSkin"), "1|4");
    EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty());
}

// Sets go to the write-ahead log; a flush moves them into the file, and once the store is closed the
// file alone holds everything, readable by any SQLite tool.
TEST_F(SqlitePrefsTest, SetsGoToTheLogAFlushEmptiesItAndTheClosedFileStandsAlone) {
    const std::string path = folder_.Path("prefs.sqlite");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("LevelNum", 12);
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    store->Flush();
    // The length must be zero, not just the content copied: some SQLite checkpoint modes leave the
    // log file at its old size.
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    // Written after the flush so that closing has something left to move; the query below finds
    // Coins only if the close carried it into the main file.
    store->SetInt("Coins", 40);
    store.reset();
    // SQLite deletes both side files when the last connection closes cleanly, so one left here
    // would mean a connection is still open or the close did not finish.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    // The inner SELECT hands over the rows in key order and group_concat joins them into one
    // string, so a single comparison covers the keys, the values and the absence of further rows.
    ASSERT_EQ(sqlite3_prepare_v2(
                  db, "SELECT group_concat(key || '=' || value, ',') FROM (SELECT * FROM prefs ORDER BY key)",
                  -1, &read, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "Coins=40,LevelNum=12");
    sqlite3_finalize(read);
    sqlite3_close(db);
}

struct InvalidFile {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::optional<std::string> bytes;  // written as is, else the database built from `sql`
    std::string sql;
    const char* fault;     // part of the log line
    long damageFrom = -1;  // overwrite the built file from this offset on
};

// Combines the fixture with a parameter: the test below runs once for each InvalidFile in the list
// further down, each time with its own fixture.
class SqlitePrefsInvalidFile : public SqlitePrefsTest, public ::testing::WithParamInterface<InvalidFile> {};

TEST_P(SqlitePrefsInvalidFile, IsMovedAsideIntactLoggedAndReplacedByAWorkingStore) {
    const InvalidFile& file = GetParam();
    const std::string path = folder_.Path("prefs.sqlite");
    // Asks whether bytes were given, not whether they are non-empty: an empty string here would
    // write an empty file and not fall through to the SQL.
    if (file.bytes) {
        PrefsTestFolder::WriteBytes(path, *file.bytes);
    } else {
        MakeDatabase(path, file.sql);
    }
    if (file.damageFrom >= 0) {
        std::string bytes = PrefsTestFolder::ReadBytes(path);
        // The offset must lie inside the file, or the iterator in the fill below would run past
        // the end of the string.
        ASSERT_GT(bytes.size(), static_cast<size_t>(file.damageFrom));
        std::fill(bytes.begin() + file.damageFrom, bytes.end(), '\xab');
        PrefsTestFolder::WriteBytes(path, bytes);
    }
    // Read after any damage was done, so that the copy set aside is compared with exactly what the
    // store met.
    const std::string original = PrefsTestFolder::ReadBytes(path);

    std::unique_ptr<SqlitePrefs> store;
    std::string logged;
    {
        // The text is copied out inside this scope and covers the open alone, which lets the
        // newline count below stand for the lines that one open logged.
        ScopedLogCapture capture;
        store = OpenOrFail(path);
        logged = capture.Text();
    }
    ASSERT_NE(store, nullptr);

    const auto aside = folder_.Matching("prefs.sqlite.corrupt-");
    // A fatal check, as the lines below index the first match. Exactly one match also rules out a
    // second copy from the same open.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(PrefsTestFolder::ReadBytes(folder_.Path(aside[0])), original);
    EXPECT_NE(logged.find(path), std::string::npos) << logged;
    EXPECT_NE(logged.find(aside[0]), std::string::npos) << logged;
    EXPECT_NE(logged.find(file.fault), std::string::npos) << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    // The stamp is UTC yyyymmddThhmmss.
    const std::string stamp = aside[0].substr(std::string("prefs.sqlite.corrupt-").size());
    // Eight digits of date, the letter T and six digits of time make 8 + 1 + 6 = 15 characters,
    // which puts the T at index 8.
    ASSERT_EQ(stamp.size(), 15u);
    EXPECT_EQ(stamp[8], 'T');

    // The replacement starts empty: nothing is salvaged from a file that was moved aside as a
    // whole.
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("Coins", 5);
    store.reset();
    auto reopened = OpenOrFail(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins"), 5);
    // Still one copy after the second open, so the replacement store was itself accepted as valid.
    EXPECT_EQ(folder_.Matching("prefs.sqlite.corrupt-").size(), 1u);
}

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// inserted with.
const char* const kGoodSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);";

// 300 values of 100 characters are at least 30,000 bytes, so the file reaches well past offset
// 4096, where the DamagedPages case starts overwriting. One transaction spares a commit for each
// row.
std::string StoreWithManyEntries() {
    std::string sql = std::string("BEGIN;") + kGoodSchema;
    for (int i = 0; i < 300; ++i) {
        sql += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 'string', '" +
               std::string(100, 'v') + "');";
    }
    return sql + "COMMIT;";
}

// The cases fail at different depths. Garbage has no SQLite header; the next has the 16-byte
// header, its closing zero byte included by the explicit length, and nonsense after it.
// DamagedPages keeps its first 4096 bytes, so the fault shows only in the integrity check. The
// last two are sound databases with the wrong table or the wrong columns.
INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefsInvalidFile,
    ::testing::Values(
        InvalidFile{"Garbage", std::string(3000, '\x5a') + "not a database at all", "", "not a database"},
        InvalidFile{"DamagedAfterTheHeader", std::string("SQLite format 3\0", 16) + std::string(2000, '\xff'),
                    "", "not a database"},
        InvalidFile{"DamagedPages", std::nullopt, StoreWithManyEntries(), "integrity check failed", 4096},
        InvalidFile{"AnotherProgramsDatabase", std::nullopt, "CREATE TABLE scores (x INTEGER);",
                    "only scores"},
        InvalidFile{"OtherColumns", std::nullopt, "CREATE TABLE prefs (name TEXT, data BLOB);",
                    "columns (name, data)"}),
    [](const ::testing::TestParamInfo<InvalidFile>& param) { return std::string(param.param.name); });

TEST_F(SqlitePrefsTest, AnUnreadableRowAloneIsSetAsideAndTheRestIsKept) {
    struct Case {
        const char* row;     // inserted beside two good rows
        const char* logged;  // part of the log line
        const char* copied;  // part of the side file's line
    };
    // 5000000000 fits SQLite's 64-bit integers but not a 32-bit int, whose maximum is 2147483647.
    // The text '12' stays text because the column has no type to convert it to, and it is not
    // parsed as a number. Blobs are written to the side file as hex, since bytes such as ff are
    // not valid UTF-8 and could not stand in a JSON string.
    const Case cases[] = {
        {"('k', 'int', 5000000000)", "entry 'k' of type 'int' holds a integer value",
         R"("value":5000000000)"},
        {"('k', 'int', '12')", "holds a text value", R"("value":"12")"},
        {"('k', 'blob', x'00ff')", "entry 'k' of type 'blob'", R"("value":{"blob":"00ff"})"},
        {"(NULL, 'int', 3)", "an entry whose key is a null value", R"("key":null)"},
        {"(x'6bff', 'int', 3)", "an entry whose key is a blob value", R"("key":{"blob":"6bff"})"},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.Path("prefs.sqlite");
        std::filesystem::remove(path);
        // Removed along with the database, or a line left by an earlier case could satisfy the
        // search for this one.
        std::filesystem::remove(path + ".set-aside.jsonl");
        // Without NOT NULL on the key, as a hand-made file may be.
        MakeDatabase(
            path, std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                              "INSERT INTO prefs VALUES ('LevelNum', 'int', 42), ('Coins', 'int', 900), ") +
                      c.row + ";");
        std::unique_ptr<SqlitePrefs> store;
        std::string logged;
        {
            ScopedLogCapture capture;
            store = OpenOrFail(path);
            logged = capture.Text();
        }
        ASSERT_NE(store, nullptr) << c.row;
        EXPECT_EQ(store->GetInt("LevelNum"), 42) << c.row;
        EXPECT_EQ(store->GetInt("Coins"), 900) << c.row;
        // The two good rows and no third: the bad row must not show up as an entry under some
        // default value.
        EXPECT_EQ(store->Entries().size(), 2u) << c.row;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_NE(logged.find(path + ".set-aside.jsonl"), std::string::npos) << logged;
        EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty()) << c.row;
        EXPECT_NE(PrefsTestFolder::ReadBytes(path + ".set-aside.jsonl").find(c.copied), std::string::npos)
            << c.row;

        // Set aside once: the next open finds a clean store.
        store.reset();
        ScopedLogCapture again;
        ASSERT_NE(OpenOrFail(path), nullptr);
        // An empty log shows that the first open also took the row out of the database; had it
        // only been skipped, it would be reported again.
        EXPECT_EQ(again.Text(), "") << c.row;
    }
}

// Files the fuzzer made: a key index that misses rows (a write added a second row for the key instead of
// replacing it, and the next open read the old value back), and the file such a write left behind.
TEST_F(SqlitePrefsTest, AKeyIndexOutOfStepIsRebuiltAndAKeyStoredTwiceKeepsItsLaterValue) {
    struct Case {
        const char* file;
        int levelNum;        // as opened
        const char* logged;  // part of the log
    };
    const Case cases[] = {
        {"stale-key-index.sqlite", 0, "the key index did not match the entries"},
        {"key-stored-twice.sqlite", 7, "entry 'LevelNum' is stored again later (the later is kept)"},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.Path("prefs.sqlite");
        // copy_file without options fails if the target exists, so the previous case's file has to
        // go first. Working on a copy also leaves the corpus file unchanged.
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".set-aside.jsonl");
        std::filesystem::copy_file(
            pairlink::testing::SourceDir().string() + "/fuzz/corpus/prefs_open_fuzz/" + c.file, path);
        std::unique_ptr<SqlitePrefs> store;
        std::string logged;
        {
            ScopedLogCapture capture;
            store = OpenOrFail(path);
            logged = capture.Text();
        }
        ASSERT_NE(store, nullptr) << c.file;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_EQ(store->GetInt("LevelNum"), c.levelNum) << c.file;
        EXPECT_EQ(store->GetInt("Coins"), 250) << c.file;
        EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.5f) << c.file;
        EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty()) << c.file;

        // This write tests the repair: with an index still missing the row, it would add a second
        // LevelNum instead of replacing the first, and the next open would log it or return the
        // old value.
        store->SetInt("LevelNum", 8);
        store.reset();
        // Starts after the store has closed, so it holds only what the second open logs.
        ScopedLogCapture again;
        store = OpenOrFail(path);
        ASSERT_NE(store, nullptr) << c.file;
        EXPECT_EQ(store->GetInt("LevelNum"), 8) << c.file;
        EXPECT_EQ(store->GetInt("Coins"), 250) << c.file;
        EXPECT_EQ(again.Text(), "") << c.file;
    }
}

TEST_F(SqlitePrefsTest, AnEmptyFileIsAdoptedNotMovedAside) {
    const std::string path = folder_.Path("prefs.sqlite");
    // SQLite takes a file of zero bytes as an empty database, so there is nothing in it to
    // preserve.
    PrefsTestFolder::WriteBytes(path, "");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetString("k", "v");
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->GetString("k"), "v");
    EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty());
}

TEST_F(SqlitePrefsTest, EachCorruptionKeepsItsOwnCopy) {
    const std::string path = folder_.Path("prefs.sqlite");
    PrefsTestFolder::WriteBytes(path, std::string(600, 'a'));
    ASSERT_NE(OpenOrFail(path), nullptr);
    // The store opened above was a temporary, closed at the end of its statement, so these bytes
    // replace a file that no store holds. Both opens can fall within one second, the resolution of
    // the stamp, and still need two different names.
    PrefsTestFolder::WriteBytes(path, std::string(600, 'b'));
    ASSERT_NE(OpenOrFail(path), nullptr);

    const auto aside = folder_.Matching("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::string contents = PrefsTestFolder::ReadBytes(folder_.Path(aside[0])).substr(0, 1) +
                           PrefsTestFolder::ReadBytes(folder_.Path(aside[1])).substr(0, 1);
    // Sorted so that the check does not depend on the order in which the two copies are listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, "ab");
}

TEST_F(SqlitePrefsTest, AFileHeldByAnotherStoreIsRefusedAndLeftInPlace) {
    const std::string path = folder_.Path("prefs.sqlite");
    auto first = OpenOrFail(path);
    ASSERT_NE(first, nullptr);
    first->SetInt("Coins", 3);

    std::string error;
    ScopedLogCapture capture;
    EXPECT_EQ(SqlitePrefs::Open(path, &error), nullptr);
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(path));
    EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty());

    // The refused open must not disturb the holder: the first store still writes, and its value is
    // there after the close.
    first->SetInt("Coins", 4);
    first.reset();
    EXPECT_EQ(OpenOrFail(path)->GetInt("Coins"), 4);
}

TEST_F(SqlitePrefsTest, AFolderThatCannotBeMadeGivesNoStoreAndSaysWhy) {
    // A regular file in the place of a parent folder makes creation fail for every user, root
    // included, which a folder without write permission would not.
    PrefsTestFolder::WriteBytes(folder_.Path("blocker"), "a file where a folder should be");
    const std::string path = folder_.Path("blocker/pairlink/prefs.sqlite");
    std::string error;
    ScopedLogCapture capture;
    EXPECT_EQ(SqlitePrefs::Open(path, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(capture.Contains(path)) << capture.Text();
    EXPECT_EQ(PrefsTestFolder::ReadBytes(folder_.Path("blocker")), "a file where a folder should be");
}

TEST_F(SqlitePrefsTest, AFolderOrAnEmptyNameGivesNoStoreAndNothingIsMoved) {
    const std::string folder = folder_.Path("saves");
    std::filesystem::create_directories(folder);
    PrefsTestFolder::WriteBytes(folder + "/slot1", "keep me");
    // SQLite itself takes an empty name as a private temporary database that vanishes on close, so
    // a store opened that way would lose its values without an error.
    for (const std::string& path : {folder, std::string()}) {
        SCOPED_TRACE(path);
        std::string error;
        ScopedLogCapture capture;
        EXPECT_EQ(SqlitePrefs::Open(path, &error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(capture.Contains("cannot open")) << capture.Text();
    }
    EXPECT_EQ(PrefsTestFolder::ReadBytes(folder + "/slot1"), "keep me");
    EXPECT_TRUE(folder_.Matching("saves.corrupt").empty());
}

// Restores one environment variable when it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the setenv that follows. The name is kept as a pointer only, so it must outlive
        // this object, as a literal does.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    // A variable that was unset is unset again and not left as an empty string; old_ keeps the two
    // cases apart.
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    // A copy would restore the variable a second time, at a moment when another value may be in
    // force.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SqlitePrefsDefaultPath, PrefersAnAbsoluteXdgDataHomeOverHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Only the absolute path is taken; unset, empty and relative values all fall back to the
    // folder under HOME.
    const Case cases[] = {
        {"/data", "/data/pairlink/prefs.sqlite"},
        {nullptr, "/home/ann/.local/share/pairlink/prefs.sqlite"},
        {"", "/home/ann/.local/share/pairlink/prefs.sqlite"},
        {"relative/dir", "/home/ann/.local/share/pairlink/prefs.sqlite"},
    };
    ScopedEnv home("HOME", "/home/ann");
    for (const Case& c : cases) {
        // Declared inside the loop, so each case is undone before the next one sets its own value.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SqlitePrefs::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
