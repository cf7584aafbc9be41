/*
 * Picks the plural category of a count in two steps: the language code selects one of three rules,
 * and the rule looks at the count's magnitude. The same table answers which categories a language
 * needs, so what PluralCategoryFor returns is among those PluralCategoriesOf lists. Codes are
 * compared exactly, case included.
 */
#include "engine/text/PluralRules.h"

#include <array>

namespace engine {
namespace {

enum class Rule { OneIsOne, OneIsZeroOrOne, Slavic };

struct LanguageRule {
    std::string_view code;
    Rule rule;
};

constexpr std::array kRules{
    LanguageRule{"en", Rule::OneIsOne},          LanguageRule{"de", Rule::OneIsOne},
    LanguageRule{"it", Rule::OneIsOne},          LanguageRule{"es", Rule::OneIsOne},
    LanguageRule{"tr", Rule::OneIsOne},          LanguageRule{"fr", Rule::OneIsZeroOrOne},
    LanguageRule{"pt-BR", Rule::OneIsZeroOrOne}, LanguageRule{"ru", Rule::Slavic},
};

constexpr std::array kOneOther{PluralCategory::One, PluralCategory::Other};
// Integers never fall in "other" in Russian; it is kept for fractions, as CLDR has it.
constexpr std::array kSlavic{PluralCategory::One, PluralCategory::Few, PluralCategory::Many,
                             PluralCategory::Other};

Rule RuleOf(std::string_view language) {
    for (const LanguageRule& entry : kRules)
        if (entry.code == language) return entry.rule;
    // An unknown code ends here and gets the English rule; HasPluralRules tells the two cases
    // apart.
    return Rule::OneIsOne;
}

}  // namespace

std::string_view PluralCategoryName(PluralCategory category) {
    switch (category) {
        case PluralCategory::One:
            return "one";
        case PluralCategory::Few:
            return "few";
        case PluralCategory::Many:
            return "many";
        case PluralCategory::Other:
            break;
    }
    return "other";
}

bool ParsePluralCategory(std::string_view name, PluralCategory& out) {
    // Walks the enum by number, so its values must run from 0 without gaps and
    // kPluralCategoryCount must match them.
    for (int i = 0; i < kPluralCategoryCount; ++i) {
        const auto category = static_cast<PluralCategory>(i);
        if (PluralCategoryName(category) == name) {
            out = category;
            return true;
        }
    }
    // `out` is left untouched for an unknown name.
    return false;
}

bool HasPluralRules(std::string_view language) {
    for (const LanguageRule& entry : kRules)
        if (entry.code == language) return true;
    return false;
}

std::span<const PluralCategory> PluralCategoriesOf(std::string_view language) {
    if (RuleOf(language) == Rule::Slavic) return kSlavic;
    return kOneOther;
}

PluralCategory PluralCategoryFor(std::string_view language, long long count) {
    // Negated as unsigned, since the lowest long long has no positive counterpart and negating it
    // signed would overflow.
    const unsigned long long n = count < 0 ? 0ull - static_cast<unsigned long long>(count) : count;
    switch (RuleOf(language)) {
        case Rule::OneIsOne:
            return n == 1 ? PluralCategory::One : PluralCategory::Other;
        case Rule::OneIsZeroOrOne:
            return n <= 1 ? PluralCategory::One : PluralCategory::Other;
        case Rule::Slavic:
            break;
    }
    // The last digit decides, except that 11 to 14 are set apart by the last two: 21 is One but 11
    // and 111 are Many; 22 is Few but 12 is Many; 5 and 20 are Many.
    const unsigned long long ten = n % 10, hundred = n % 100;
    if (ten == 1 && hundred != 11) return PluralCategory::One;
    if (ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14)) return PluralCategory::Few;
    return PluralCategory::Many;
}

}  // namespace engine
