// The reference for one preferences set, and the set itself, measured in one run: `prefs_bench N` times
// N inserts into a bare SQLite table in write-ahead mode with NORMAL sync (prepared once), then N sets of
// the game's store, and prints the microseconds of each.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MicrosPer(Clock::time_point start, int n) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n;
}

double BareInserts(const std::string& path, int n) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return -1;
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &put, nullptr);
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        sqlite3_bind_text(put, 1, "Coins", -1, SQLITE_STATIC);
        sqlite3_bind_int(put, 2, i);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    const double micros = MicrosPer(start, n);
    sqlite3_finalize(put);
    sqlite3_close(db);
    return micros;
}

double StoreSets(const std::string& path, int n) {
    auto store = engine::SqlitePrefs::Open(path);
    if (!store) return -1;
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) store->SetInt("Coins", i);
    return MicrosPer(start, n);
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    engine::Log::SetConsole(false);
    const fs::path folder = fs::temp_directory_path() / ("pairlink-prefs-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const double bare = BareInserts((folder / "bare.sqlite").string(), n);
    const double store = StoreSets((folder / "prefs.sqlite").string(), n);
    fs::remove_all(folder);
    std::printf("bare_insert_us=%.2f store_set_us=%.2f\n", bare, store);
    return bare < 0 || store < 0 ? 1 : 0;
}
