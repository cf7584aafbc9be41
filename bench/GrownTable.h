#pragma once
// A level table of any size for the benchmarks: the shipped entries, then the shipped entries again
// from the third on (never an empty one past index 19), written to a temporary file.
#include <string>

namespace bench {

// Writes a table of `entries` entries built from `shippedTable`; returns its path, empty on failure.
std::string WriteGrownTable(const std::string& shippedTable, int entries);

}  // namespace bench
