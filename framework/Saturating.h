#pragma once
// Integer arithmetic for counters that come from storage: a sum past the limits of int stays at the
// limit instead of wrapping (a wrapped coin balance would turn negative).
#include <limits>

namespace framework {

// a + b, held at INT_MIN or INT_MAX when it would overflow.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace framework
