// The preferences file as found on disk: anything at all, opened, read, written and opened again.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Scratch scratch;
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    const std::string path = scratch.Write("prefs.sqlite", fuzz::Text(data, size));
    auto store = engine::SqlitePrefs::Open(path);
    if (!store) return 0;
    const size_t before = store->Entries().size();
    store->SetInt("LevelNum", 7);
    store.reset();
    // Whatever the file held, the store it became keeps what was written and every entry it read.
    auto again = engine::SqlitePrefs::Open(path);
    if (!again || again->GetInt("LevelNum") != 7 || again->Entries().size() < before) __builtin_trap();
    return 0;
}
