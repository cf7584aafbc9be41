/*
 * The blank test and the integer reader share one trimming step, so a piece is blank exactly when
 * nothing is left to parse. Appending writes digits alone; separators are left to the caller.
 */
#include "framework/ListEncoding.h"

#include <charconv>

namespace framework {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsBlankPiece(std::string_view piece) {
    return Trim(piece).empty();
}

int ParseIntPiece(std::string_view piece) {
    std::string_view digits = Trim(piece);
    // from_chars takes a minus but not a plus.
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus) digits.remove_prefix(1);
    // After a plus a digit must follow, or "+-5" would be read as -5.
    if (digits.empty() || (plus && (digits.front() < '0' || digits.front() > '9'))) return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Leftover characters reject the piece: "12a" gives 0, not 12.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

void AppendIntPiece(std::string& out, int value) {
    // The longest int, "-2147483648", takes 11 characters, so 16 always suffice.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

}  // namespace framework
