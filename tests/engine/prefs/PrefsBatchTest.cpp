// Several sets committed as one: a kill inside a batch keeps none of its sets, nested batches join the
// outermost one, reads inside see the batch's sets, and a batch whose write fails stores nothing.
#include "engine/prefs/PrefsBatch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "PrefsTestFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

class PrefsBatchTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // Reports a store that does not open as a failure yet still returns null, since ASSERT cannot
    // be used in a function that returns a value. A caller that goes on to use the store needs its
    // own ASSERT_NE.
    std::unique_ptr<SqlitePrefs> OpenOrFail() {
        std::string error;
        auto store = SqlitePrefs::Open(path_, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Must stay declared before `path_`, whose initializer uses it.
    PrefsTestFolder folder_;
    std::string path_ = folder_.Path("prefs.sqlite");
};

// The child runs `steps` on the runtime's store (the file) and dies with _exit where the step says, with
// no destructor run: what a kill leaves.
void RunChildThenDie(const std::string& path, const std::function<void()>& steps) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsole(false);
        // The runtime is leaked on purpose: the child ends without tidying anything up.
        auto* runtime = new Runtime();
        auto store = SqlitePrefs::Open(path);
        if (!store) _exit(3);
        // The steps use the static Prefs calls and a PrefsBatch with no argument, which work on
        // the runtime's store, so the store has to be handed over before they run.
        runtime->SetPrefs(std::move(store));
        steps();
        // Reached if the steps return. The cases below end the process themselves with the same
        // status, so 3 is left to mean a store that did not open.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not open the store";
}

TEST_F(PrefsBatchTest, AKillInsideABatchKeepsNoneOfItsSetsAndOneAfterItKeepsThemAll) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        bool batchStored;
    };
    const Case cases[] = {
        {"killed inside the batch",
         [] {
             PrefsBatch batch;
             Prefs::SetInt("LevelNum", 2);
             Prefs::SetString("Pending", "10");
             Prefs::SetInt("idx", 1);
             _exit(0);
         },
         false},
        {"killed after an inner batch ended, inside the outer one",
         [] {
             PrefsBatch outer;
             Prefs::SetInt("LevelNum", 2);
             {
                 PrefsBatch inner;
                 Prefs::SetString("Pending", "10");
                 Prefs::SetInt("idx", 1);
             }
             // The inner batch has ended, but its sets joined the outer one, which is still open,
             // so nothing has been committed.
             _exit(0);
         },
         false},
        {"killed once the batch ended",
         [] {
             {
                 PrefsBatch batch;
                 Prefs::SetInt("LevelNum", 2);
                 Prefs::SetString("Pending", "10");
                 Prefs::SetInt("idx", 1);
             }
             _exit(0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_.Root());
        std::filesystem::create_directories(folder_.Root());
        {
            // Scoped so that the store is closed before the fork: an SQLite connection must not be
            // carried into a child process.
            auto store = OpenOrFail();
            store->SetInt("LevelNum", 1);
            store->SetInt("Coins", 40);
        }
        RunChildThenDie(path_, c.steps);

        auto store = OpenOrFail();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins"), 40);
        // A batch lost whole leaves the 1 written beforehand; a 2 beside a missing `Pending` would
        // mean it was stored in part.
        EXPECT_EQ(store->GetInt("LevelNum"), c.batchStored ? 2 : 1);
        EXPECT_EQ(store->HasKey("Pending"), c.batchStored);
        EXPECT_EQ(store->HasKey("idx"), c.batchStored);
        EXPECT_TRUE(folder_.Matching("prefs.sqlite.corrupt").empty());
    }
}

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const std::string& path)> open;
};

class PrefsBatchOnEveryStore : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    PrefsTestFolder folder_;
};

TEST_P(PrefsBatchOnEveryStore, ReadsInsideSeeTheSetsAndNestedBatchesEndWithTheOutermost) {
    const std::string path = folder_.Path("prefs.sqlite");
    auto store = GetParam().open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 5);
    {
        PrefsBatch outer(*store);
        // Set, delete, set: the last one wins, so 25 is read inside the batch and, from a file,
        // after reopening. A 15 or a missing key would show the steps applied out of order.
        store->SetInt("Coins", 15);
        store->DeleteKey("Coins");
        store->SetInt("Coins", 25);
        {
            PrefsBatch inner(*store);
            store->SetString("ShopCars", "{}");
            EXPECT_EQ(store->GetString("ShopCars"), "{}");
        }
        EXPECT_TRUE(store->InBatch());
        EXPECT_EQ(store->GetInt("Coins"), 25);
    }
    EXPECT_FALSE(store->InBatch());
    store->SetInt("After", 1);  // a set after the batch is committed on its own again

    // Closed before reopening, so that the reads below come from the file and not from this
    // store's memory.
    store.reset();
    auto reopened = GetParam().open(path);
    ASSERT_NE(reopened, nullptr);
    if (std::string(GetParam().name) == "Memory") return;  // nothing outlives a store in memory
    EXPECT_EQ(reopened->GetInt("Coins"), 25);
    EXPECT_EQ(reopened->GetString("ShopCars"), "{}");
    EXPECT_EQ(reopened->GetInt("After"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsBatchOnEveryStore,
    ::testing::Values(StoreKind{"Memory", [](const std::string&) { return std::make_unique<MemoryPrefs>(); }},
                      StoreKind{"Sqlite",
                                [](const std::string& path) -> std::unique_ptr<PrefsStore> {
                                    // Open also takes a pointer for an error message; the lambda
                                    // leaves it out to fit the one-argument signature of `open`.
                                    return SqlitePrefs::Open(path);
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& param) { return std::string(param.param.name); });

// A file whose table refuses one key, as a full disk would refuse a write in the middle of a batch.
void AddRefusingTrigger(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The trigger is saved in the file's schema, so it acts on the store opened later. ABORT
    // undoes just the failing statement and leaves the transaction open, so dropping the batch's
    // earlier sets is up to the store. The key is pasted into the SQL and must hold no quote.
    const std::string sql = std::string("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '") +
                            key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

TEST_F(PrefsBatchTest, AWriteThatFailsInsideABatchStoresNoneOfItAndTheCopyGoesBack) {
    {
        // Scoped so that this store is closed before the trigger is added through a connection of
        // its own.
        auto store = OpenOrFail();
        store->SetInt("Coins", 40);
    }
    AddRefusingTrigger(path_, "Refused");
    auto store = OpenOrFail();
    ASSERT_NE(store, nullptr);
    {
        ScopedLogCapture log;
        PrefsBatch batch(*store);
        store->SetInt("Coins", 0);
        store->SetString("ShopCars", "bought");
        store->SetInt("Refused", 1);
        store->SetInt("Later", 1);  // after the failure: dropped, or the batch would be stored in part
        // Read while the batch is still open: after the failed write, a later set must not even
        // show up in reads.
        EXPECT_FALSE(store->HasKey("Later"));
        EXPECT_TRUE(log.Contains("none of it is stored")) << log.Text();
    }
    // Inside the batch Coins was set to 0, so the value in memory has to return to 40, not just
    // the one in the file.
    EXPECT_EQ(store->GetInt("Coins"), 40);
    EXPECT_FALSE(store->HasKey("ShopCars"));
    store->SetInt("AfterBatch", 3);  // the store goes on writing
    EXPECT_EQ(store->GetInt("AfterBatch"), 3);

    // Reopening checks the file as well: nothing from the failed batch may be there, while the set
    // made after it must be, which shows that the failure ended with the batch.
    store.reset();
    auto reopened = OpenOrFail();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins"), 40);
    EXPECT_FALSE(reopened->HasKey("ShopCars"));
    EXPECT_FALSE(reopened->HasKey("Later"));
    EXPECT_EQ(reopened->GetInt("AfterBatch"), 3);
}

}  // namespace
}  // namespace engine
