/*
 * Checks numbers against ranges and puts both into words. ParseInt, IntIn and NumberIn take typed
 * text or JSON and refuse a bad value with nullopt, leaving the reaction to the caller. The
 * KeepInRange overloads instead return a replacement and log a warning that names the origin, the
 * key and the value used.
 */
#include "engine/core/Bounds.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

std::string Describe(IntRange range) {
    const std::string low = std::to_string(range.lowest), high = std::to_string(range.highest);
    // INT_MIN and INT_MAX stand for an open end, so a range from 1 to INT_MAX reads "a whole
    // number, 1 or more".
    if (range.lowest == INT_MIN && range.highest == INT_MAX) return "a 32-bit integer";
    if (range.highest == INT_MAX) return "a whole number, " + low + " or more";
    if (range.lowest == INT_MIN) return "a whole number, " + high + " or less";
    return "a whole number from " + low + " to " + high;
}

std::string Describe(NumberRange range) {
    if (range.lowest == -FLT_MAX && range.highest == FLT_MAX) return "a number";
    return "a number from " + NumberText(range.lowest) + " to " + NumberText(range.highest);
}

namespace {

// The fewest significant digits that read back as the same value (the browser build's library has no
// shortest floating-point to_chars).
template <class T>
std::string Shortest(T value, int maxDigits) {
    char buffer[40];
    if (std::abs(static_cast<double>(value)) < 1e15 && std::trunc(value) == value) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));  // 100, not 1e+02
        return buffer;
    }
    // Adds a digit until the text reads back as the same value: 0.375 fails with one and two
    // digits and stops at three. NaN never equals itself, so it is let out on the first round.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        const T back = static_cast<T>(std::strtod(buffer, nullptr));
        if (back == value || digits >= maxDigits || std::isnan(value)) return buffer;
    }
}

}  // namespace

std::string NumberText(double value) {
    // 17 significant digits are enough for any double to read back unchanged; for a float, 9 are.
    return Shortest(value, 17);
}

std::string NumberText(float value) {
    return Shortest(value, 9);
}

std::optional<int> ParseInt(std::string_view text, IntRange range) {
    // The cast matters because isspace is undefined for negative char values other than EOF.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // from_chars takes a minus only
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12px" is refused. Parsing into a long long lets
    // 3000000000 be read and then turned down by the range instead of wrapping when narrowed to
    // int.
    if (ec != std::errc{} || ptr != end || !range.Holds(value)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> IntIn(const Json& value, IntRange range) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        // The size is compared while still unsigned: cast first, 18446744073709551615 would turn
        // into -1 and could pass a range that allows negatives.
        if (n > static_cast<uint64_t>(INT_MAX) || !range.Holds(static_cast<long long>(n)))
            return std::nullopt;
        return static_cast<int>(n);
    }
    // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
    // refused.
    if (!value.is_number_integer() || !range.Holds(value.get<int64_t>())) return std::nullopt;
    return static_cast<int>(value.get<int64_t>());
}

std::optional<double> NumberIn(const Json& value, NumberRange range) {
    if (!value.is_number()) return std::nullopt;
    const double n = value.get<double>();
    if (!std::isfinite(n) || !range.Holds(n)) return std::nullopt;
    return n;
}

namespace {

void WarnKept(std::string_view origin, std::string_view key, const std::string& value, bool below,
              const std::string& low, const std::string& high, bool open, const std::string& used) {
    // With an open end only the limit that was crossed is named: -3 in a range from 0 to INT_MAX
    // "is below 0".
    const std::string where =
        open ? (below ? "is below " + low : "is above " + high) : "is outside " + low + " to " + high;
    Log::Warning(std::string(origin) + ": stored \"" + std::string(key) + "\" = " + value + " " + where +
                 "; using " + used);
}

}  // namespace

int KeepInRange(std::string_view origin, std::string_view key, int value, IntRange range) {
    if (range.Holds(value)) return value;
    // Whole numbers move to the nearest limit: 12 in a range from 1 to 10 becomes 10.
    const int kept = std::clamp(value, range.lowest, range.highest);
    const bool open = range.lowest == INT_MIN || range.highest == INT_MAX;
    WarnKept(origin, key, std::to_string(value), value < range.lowest, std::to_string(range.lowest),
             std::to_string(range.highest), open, std::to_string(kept));
    return kept;
}

// Unlike the whole-number overload this one does not clamp: a value outside gives way to the
// fallback, which is returned without being checked against the range, so the caller must choose
// one that fits.
float KeepInRange(std::string_view origin, std::string_view key, float value, NumberRange range,
                  float fallback) {
    if (range.Holds(value)) return value;
    WarnKept(origin, key, NumberText(value), value < range.lowest, NumberText(range.lowest),
             NumberText(range.highest), false, NumberText(fallback));
    return fallback;
}

}  // namespace engine
