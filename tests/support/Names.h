#pragma once
// Numbered names for test objects and keys ("e3", "f12"). Built by appending: GCC 12 inlines
// "e" + std::to_string(n) at -O2 and above into a copy it wrongly reports as out of bounds (bug 105651).
#include <string>
#include <string_view>

namespace pairlink::testing {

inline std::string Numbered(std::string_view prefix, long long n) {
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

}  // namespace pairlink::testing
