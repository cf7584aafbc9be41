/*
 * Finds the language and country by splitting the locale name taken from the environment, which is
 * read anew on each call. The override replaces the country alone; Language does not look at it.
 */
#include "sdk/locale/Locale.h"

#include <cstdlib>

namespace sdk::locale {
namespace {

std::string& Override() {
    static std::string country;
    return country;
}

std::string LocaleName() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as unset, so LANG is tried after an empty LC_ALL.
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace

void ParseLocaleName(std::string_view name, std::string& language, std::string& country) {
    language.clear();
    country.clear();
    // The codeset goes first so that "C.UTF-8" is recognised as "C" and leaves both results empty.
    // A hyphen separates too: "pt-BR" gives "pt" and "BR".
    const size_t end = name.find_first_of(".@");
    std::string_view base = name.substr(0, end);
    if (base == "C" || base == "POSIX") return;
    const size_t separator = base.find_first_of("_-");
    language = std::string(base.substr(0, separator));
    if (separator != std::string_view::npos) country = std::string(base.substr(separator + 1));
}

std::string Language() {
    std::string language, country;
    ParseLocaleName(LocaleName(), language, country);
    return language;
}

std::string Country() {
    if (!Override().empty()) return Override();
    std::string language, country;
    ParseLocaleName(LocaleName(), language, country);
    return country;
}

void SetCountryOverride(std::string country) {
    Override() = std::move(country);
}

}  // namespace sdk::locale
