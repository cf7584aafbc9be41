#pragma once
// Numbers that come from outside (assets, settings files, remote values, stored records) are checked
// against the range the game can use where they are read: a value past it is refused there, with one
// line naming where it came from, instead of wrapping a sum or stalling a timer further on. Every reader
// checks and words the fault the same way through these.
#include <cfloat>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// An inclusive range of 32-bit integers.
struct IntRange {
    int lowest = INT_MIN;
    int highest = INT_MAX;
    constexpr bool Holds(long long v) const { return v >= lowest && v <= highest; }
};

// An inclusive range of finite numbers; nothing infinite or NaN is ever inside one. The default is what
// a float holds.
struct NumberRange {
    double lowest = -FLT_MAX;
    double highest = FLT_MAX;
    bool Holds(double v) const { return v >= lowest && v <= highest; }  // false for NaN
};

// What a reader expected, for fault lines: "a 32-bit integer", "a whole number, 1 or more", "a whole
// number from 0 to 100", "a number", "a number from 0 to 60".
std::string Describe(IntRange range);
std::string Describe(NumberRange range);
// A number as fault lines write it: shortest text that reads back the same ("60", "0.5", "1e+300").
std::string NumberText(double value);
std::string NumberText(float value);

// Decimal text (blanks around it and a sign allowed) as an integer in `range`; nothing otherwise.
std::optional<int> ParseInt(std::string_view text, IntRange range = {});
// A JSON integer in `range` (1.0 is not one); nothing otherwise.
std::optional<int> IntIn(const Json& value, IntRange range = {});
// A JSON number in `range`; nothing otherwise.
std::optional<double> NumberIn(const Json& value, NumberRange range);

// For values read back from the player's own store, where refusing would lose what they earned: the
// value when in `range`, else the nearest end of it, logged as a warning
// "<origin>: stored "<key>" = <value> is below 0; using 0" (or "is outside 0 to 100").
int KeepInRange(std::string_view origin, std::string_view key, int value, IntRange range);
// The same for a stored float, except that a value outside `range` (or NaN) becomes `fallback`: a
// fraction has no nearest end that means anything more than the start does.
float KeepInRange(std::string_view origin, std::string_view key, float value, NumberRange range,
                  float fallback);

}  // namespace engine
