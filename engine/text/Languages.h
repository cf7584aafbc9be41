#pragma once
// The languages the game is written in, and which of them a locale or a browser language asks for.
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The codes of the catalogues, English first: en, es, pt-BR, fr, de, it, ru, tr.
std::span<const std::string_view> LanguageCodes();
bool IsLanguageCode(std::string_view code);
// "en, es, pt-BR, ..." for messages that list the choices.
std::string LanguageCodeList();

// The game's language for a locale or language tag: "de_DE.UTF-8" -> "de", "pt_BR" -> "pt-BR",
// "pt-PT" -> "pt-BR" (the Portuguese we have), "es-419" -> "es"; empty for "C", "POSIX" or a language
// the game is not written in.
std::string LanguageOfLocale(std::string_view locale);

// The language the system asks for: the first set of LC_ALL, LC_MESSAGES and LANG (as POSIX ranks them
// for messages) read through `getenv`; English when that names none of ours.
std::string SystemLanguage(const char* (*getenv)(const char*));
// The first of a browser's languages (navigator.languages, most wanted first) that the game has;
// English when none.
std::string FirstKnownLanguage(std::span<const std::string> wanted);

}  // namespace engine
