/*
 * Maps locales and language tags onto a fixed list of codes. LanguageOfLocale does the matching;
 * SystemLanguage feeds it one environment variable and FirstKnownLanguage a list of tags in turn,
 * and both turn its empty answer into "en".
 */
#include "engine/text/Languages.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, 8> kCodes{"en", "es", "pt-BR", "fr", "de", "it", "ru", "tr"};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::span<const std::string_view> LanguageCodes() {
    return kCodes;
}

bool IsLanguageCode(std::string_view code) {
    for (std::string_view known : kCodes)
        if (known == code) return true;
    return false;
}

std::string LanguageCodeList() {
    std::string list;
    for (std::string_view code : kCodes) {
        if (!list.empty()) list += ", ";
        list += code;
    }
    return list;
}

// Cuts the encoding and modifier, then the region, and compares in lower case: "pt_BR.UTF-8" gives
// "pt_BR", then "pt". Without a separator the find yields npos and substr keeps the whole text.
std::string LanguageOfLocale(std::string_view locale) {
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    const std::string language = Lower(base.substr(0, base.find_first_of("_-")));
    // Needed before the loop: "pt" equals no entry of kCodes, whose code carries a region.
    if (language == "pt") return "pt-BR";
    for (std::string_view code : kCodes)
        if (code == language) return language;
    return {};
}

std::string SystemLanguage(const char* (*getenv)(const char*)) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // A variable set to nothing counts as unset.
        if (value == nullptr || *value == '\0') continue;
        // The first one set decides, as it does for the system's own messages.
        std::string language = LanguageOfLocale(value);
        return language.empty() ? "en" : language;
    }
    return "en";
}

std::string FirstKnownLanguage(std::span<const std::string> wanted) {
    for (const std::string& tag : wanted)
        if (std::string language = LanguageOfLocale(tag); !language.empty()) return language;
    return "en";
}

}  // namespace engine
