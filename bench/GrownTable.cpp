/*
 * Cuts or stretches a level table to a wanted number of entries and saves it in the temporary
 * directory.
 */
#include "GrownTable.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/Json.h"

namespace bench {

std::string WriteGrownTable(const std::string& shippedTable, int entries) {
    engine::Json shipped;
    std::string error;
    if (!engine::ReadJsonFile(shippedTable, shipped, error)) return {};
    const engine::Json& levels = shipped["levels"];
    engine::Json grown = engine::Json::array();
    for (size_t i = 0; grown.size() < static_cast<size_t>(entries); ++i) {
        // With 40 levels, i = 40 gives 2 + 0 % 38 = 2, and i = 78 comes round to 2 again. The loop
        // counts entries kept rather than i, since empty ones are skipped while repeating.
        const size_t source = i < levels.size() ? i : 2 + (i - levels.size()) % (levels.size() - 2);
        if (i >= levels.size() && levels[source].empty()) continue;
        grown.push_back(levels[source]);
    }
    // The process id keeps runs at the same time from overwriting each other's table.
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("pairlink-bench-table-" + std::to_string(entries) + "-" + std::to_string(::getpid()) + ".json"))
            .string();
    engine::Json root = engine::Json::object();
    root["levels"] = std::move(grown);
    return engine::WriteJsonFile(path, root, error) ? path : std::string{};
}

}  // namespace bench
