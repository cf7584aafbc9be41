/*
 * Resolves the source and build folders at each call, from the environment first and the
 * compiled-in paths second.
 */
#include "support/TestDirs.h"

#include <cstdlib>

namespace pairlink::testing {
namespace {

std::filesystem::path FromEnvironment(const char* name, const char* builtIn) {
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv(name); dir != nullptr && *dir != '\0') return dir;
    return builtIn;
}

}  // namespace

std::filesystem::path SourceDir() {
    return FromEnvironment("PAIRLINK_SOURCE_DIR", PAIRLINK_TEST_SOURCE_DIR);
}

std::filesystem::path BinaryDir() {
    return FromEnvironment("PAIRLINK_BINARY_DIR", PAIRLINK_TEST_BINARY_DIR);
}

}  // namespace pairlink::testing
