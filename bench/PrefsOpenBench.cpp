// Opening a profile that has grown: `prefs_open_bench` times SqlitePrefs::Open of a store holding the
// game's few keys plus 10,000 or 100,000 extra rows. Open reads every row and looks for keys stored
// twice, so its time must grow with the rows as n or n log n, not n².
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

// A store with `extra` rows beyond the profile's own, built once through the store's own file format.
std::string GrownProfile(int extra) {
    const fs::path folder =
        fs::temp_directory_path() / ("pairlink-prefs-open-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / ("prefs-" + std::to_string(extra) + ".sqlite")).string();
    fs::remove(path);
    {
        auto store = engine::SqlitePrefs::Open(path);
        if (!store) return {};
        store->SetInt("LevelNum", 67);
        store->SetInt("Coins", 1200);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return {};
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs (key, type, value) VALUES (?1, 'string', ?2)", -1, &put,
                       nullptr);
    for (int i = 0; i < extra; ++i) {
        const std::string key = "Extra" + std::to_string(i);
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, "some value of a few dozen bytes, as records are", -1, SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

void BM_OpenGrownProfile(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string path = GrownProfile(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("cannot build the profile");
        return;
    }
    for (auto _ : state) {
        auto store = engine::SqlitePrefs::Open(path);
        if (!store || store->GetInt("LevelNum") != 67) {
            state.SkipWithError("the profile did not open whole");
            break;
        }
        benchmark::DoNotOptimize(store.get());
    }
    state.SetComplexityN(state.range(0));
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_OpenGrownProfile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
