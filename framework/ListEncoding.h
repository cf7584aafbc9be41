#pragma once
// The text form of the list attribute values: elements joined by "|", no escaping.
#include <string>
#include <string_view>

namespace framework {

inline constexpr char kListSeparator = '|';

// True for the empty piece and for one made only of white space; such pieces are skipped on load.
bool IsBlankPiece(std::string_view piece);

// A decimal integer with an optional sign and white space around it; 0 when the piece does not parse
// (letters, a fraction, a number outside 32 bits).
int ParseIntPiece(std::string_view piece);

// Calls `visit` with every piece of `text` split at each separator, empty pieces included.
template <class Visit>
void ForEachListPiece(std::string_view text, Visit&& visit) {
    for (;;) {
        const size_t bar = text.find(kListSeparator);
        visit(text.substr(0, bar));
        if (bar == std::string_view::npos) return;
        text.remove_prefix(bar + 1);
    }
}

// Appends `value` in decimal to `out`.
void AppendIntPiece(std::string& out, int value);

}  // namespace framework
