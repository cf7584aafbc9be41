// The store killed at random moments while it writes: after every kill it opens whole and holds every
// value whose set had returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "PrefsTestFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"

namespace engine {
namespace {

constexpr int kKeys = 8;

// What the writer reports after each set has returned: which key now holds which value.
struct Report {
    int key;
    int value;
};

std::string KeyName(int key) {
    return "Key" + std::to_string(key);
}

// Sent once the store is open, so that a kill falls among the writes and not before the file exists.
constexpr Report kOpened{-1, -1};

// The child: sets increasing values round the keys (ints and strings alternately) until it is killed,
// reporting each set once it returned. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& path, int firstValue, int reportFd) {
    Log::SetConsole(false);
    auto store = SqlitePrefs::Open(path);
    if (!store) _exit(3);
    if (write(reportFd, &kOpened, sizeof kOpened) != static_cast<ssize_t>(sizeof kOpened)) _exit(2);
    for (int value = firstValue;; ++value) {
        const int key = value % kKeys;
        if (key % 2 == 0) {
            store->SetInt(KeyName(key), value);
        } else {
            store->SetString(KeyName(key), std::to_string(value));
        }
        const Report report{key, value};
        if (write(reportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(2);
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(SqlitePrefsKill, EveryReturnedSetSurvivesKillsAtRandomMoments) {
    Log::SetConsole(false);
    PrefsTestFolder folder;
    const std::string path = folder.Path("prefs.sqlite");
    std::mt19937 random(15);
    std::uniform_int_distribution<int> pause(0, 12000);  // microseconds before the kill
    std::array<int, kKeys> lastReturned{};
    lastReturned.fill(-1);
    int nextValue = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            WriteUntilKilled(path, nextValue, reports[1]);
        }
        close(reports[1]);
        Report opened{};
        ASSERT_EQ(read(reports[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened))
            << "the writer could not open the store";
        ASSERT_EQ(opened.key, kOpened.key);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        Report report{};
        while (read(reports[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            lastReturned[static_cast<size_t>(report.key)] = report.value;
        }
        close(reports[0]);

        ASSERT_EQ(IntegrityCheck(path), "ok");
        std::string error;
        auto store = SqlitePrefs::Open(path, &error);
        ASSERT_NE(store, nullptr) << error;
        int newest = nextValue - 1;
        for (int key = 0; key < kKeys; ++key) {
            const std::string name = KeyName(key);
            const int expected = lastReturned[static_cast<size_t>(key)];
            if (expected < 0) continue;
            // A set that returned after the last report reached the pipe may be there too: never older.
            const int held = key % 2 == 0 ? store->GetInt(name, -1) : std::stoi(store->GetString(name, "-1"));
            EXPECT_GE(held, expected) << name;
            EXPECT_EQ(held % kKeys, key) << name;
            newest = std::max(newest, held);
        }
        nextValue = newest + 1;
        EXPECT_TRUE(folder.Matching("prefs.sqlite.corrupt").empty());
    }
    EXPECT_GT(nextValue, 40) << "the writer hardly wrote anything before the kills";
}

}  // namespace
}  // namespace engine
