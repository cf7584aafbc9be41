#pragma once
// Which plural form of a counted text a language uses for a count (CLDR's categories for integers).
// Only the categories our languages use are known: one, few, many and other.
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class PluralCategory : uint8_t { One, Few, Many, Other };
inline constexpr int kPluralCategoryCount = 4;

// "one", "few", "many", "other".
std::string_view PluralCategoryName(PluralCategory category);
// The category named `name`; false for a name that is none of the four.
bool ParsePluralCategory(std::string_view name, PluralCategory& out);

// Whether the game has plural rules for the language code ("en", "pt-BR", ...).
bool HasPluralRules(std::string_view language);
// The categories a plural text of `language` must give, in CLDR's order; a language without rules of
// its own counts as English (one, other).
std::span<const PluralCategory> PluralCategoriesOf(std::string_view language);
// The category `count` falls in for `language` (a negative count as its magnitude).
PluralCategory PluralCategoryFor(std::string_view language, long long count);

}  // namespace engine
