#pragma once
// Where the sources and the build are, for tests that read files or run the built program.
// PAIRLINK_SOURCE_DIR and PAIRLINK_BINARY_DIR win when set; otherwise the folders the tests were built
// from. Only TestDirs.cpp knows those, so no other test file's compile depends on where the tree is.
#include <filesystem>

namespace pairlink::testing {

std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

}  // namespace pairlink::testing
