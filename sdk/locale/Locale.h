#pragma once
// The platform's locale: language and country from the environment (LC_ALL, else LANG, in the form
// language[_COUNTRY][.codeset][@modifier]), with a country override (--country).
#include <string>
#include <string_view>

namespace sdk::locale {

// The locale's language ("en"); empty when unknown.
std::string Language();
// The country: the override when set, else the locale's ("US"); empty when unknown ("C", "POSIX", unset).
std::string Country();
// Sets the country the device reports; empty goes back to the locale's.
void SetCountryOverride(std::string country);
// Language and country of a locale name ("de_AT.UTF-8@euro" -> "de", "AT").
void ParseLocaleName(std::string_view name, std::string& language, std::string& country);

}  // namespace sdk::locale
