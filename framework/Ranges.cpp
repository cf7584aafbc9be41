/*
 * Parses "min-max" text, compares ranges by their lower bound, and converts points to polar form
 * and back.
 */
#include "framework/Ranges.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace framework {

namespace {
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr must reach the end: "1.5x" is
    // refused, not read as 1.5.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<FloatRange> FloatRange::Parse(std::string_view text) {
    const size_t hyphen = text.find('-');
    if (hyphen == std::string_view::npos) return std::nullopt;
    const std::string_view first = text.substr(0, hyphen);
    std::string_view second = text.substr(hyphen + 1);
    // Text after a second hyphen is dropped: "1-2-3" gives 1 and 2. A leading minus leaves the
    // first part empty, so "-1-2" gives none.
    second = second.substr(0, second.find('-'));
    const std::optional<float> min = ParseFloat(first);
    const std::optional<float> max = ParseFloat(second);
    if (!min || !max) return std::nullopt;
    return FloatRange{*min, *max};
}

bool FloatRangeCompare::Equals(const FloatRange& x, const FloatRange& y) {
    return std::abs(x.Min - y.Min) < 1e-4f;
}

size_t FloatRangeCompare::GetHashCode(const FloatRange& obj) {
    return std::hash<float>{}(obj.Min);
}

Polar::Polar(engine::Vec2 centerPoint, engine::Vec2 point) : center(centerPoint) {
    const engine::Vec2 offset = point - centerPoint;
    radius = offset.Length();
    angle = std::atan2(offset.y, offset.x) * ang;
}

engine::Vec2 Polar::ToVector2() const {
    const float radians = angle * rad;
    return center + engine::Vec2{std::cos(radians), std::sin(radians)} * radius;
}

engine::Vec2 Polar::ToVector2Start() const {
    const float radians = angle * rad;
    // Sine and cosine trade places against ToVector2, so 90 degrees with radius 2 lands at (2, 0)
    // from the center instead of (0, 2).
    return center + engine::Vec2{std::sin(radians), std::cos(radians)} * radius;
}

}  // namespace framework
