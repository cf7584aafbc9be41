/*
 * Checks how a language code is picked, first from locale variables and then from an ordered list
 * such as a browser gives. SystemLanguage takes its lookup as a function, so the table test hands
 * it FakeGetenv, which reads a static map refilled for each case. The list test passes plain
 * vectors to FirstKnownLanguage and needs no such map.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/text/Languages.h"

namespace engine {
namespace {

// The environment a case runs with: the variables it sets, the rest unset.
std::map<std::string, std::string>& FakeEnvironment() {
    static std::map<std::string, std::string> variables;
    return variables;
}

// Answers null for a name that is not in the map, as getenv does for an unset variable. The
// pointer belongs to the string in the map and is good only until that entry is changed or
// cleared.
const char* FakeGetenv(const char* name) {
    const auto found = FakeEnvironment().find(name);
    return found == FakeEnvironment().end() ? nullptr : found->second.c_str();
}

TEST(LanguagesTest, TheSystemLanguageIsTheFirstSetOfLcAllLcMessagesAndLang) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "pt_BR", "pt-BR"},
        {nullptr, nullptr, "pt_PT.UTF-8", "pt-BR"},
        {nullptr, nullptr, "ru_RU.UTF-8@cyrillic", "ru"},
        {nullptr, nullptr, "tr", "tr"},
        {nullptr, nullptr, "es-419", "es"},
        {nullptr, nullptr, "FR_ca", "fr"},
        {nullptr, nullptr, "ja_JP.UTF-8", "en"},  // a language we do not have
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, "it_IT.UTF-8", "de_DE.UTF-8", "it"},
        {"fr_FR.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8", "fr"},
        {"", "", "de_DE.UTF-8", "de"},  // set but empty counts as unset
        // The first one set decides even when it names no language of ours, as the system's does.
        {"C", nullptr, "de_DE.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        // The map outlives each case, so without this the row of three nulls would still see the
        // LANG of the row above it.
        FakeEnvironment().clear();
        // A null leaves the variable out of the map, while "" stores an empty value, so the table
        // can tell unset from empty.
        if (c.lcAll) FakeEnvironment()["LC_ALL"] = c.lcAll;
        if (c.lcMessages) FakeEnvironment()["LC_MESSAGES"] = c.lcMessages;
        if (c.lang) FakeEnvironment()["LANG"] = c.lang;
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(SystemLanguage(FakeGetenv), c.expected);
    }
    FakeEnvironment().clear();
}

TEST(LanguagesTest, TheBrowsersFirstLanguageThatWeHaveWins) {
    // "ja" is passed over, and "es-MX" matches by its language part before "en-US" gets a turn.
    EXPECT_EQ(FirstKnownLanguage(std::vector<std::string>{"ja", "es-MX", "en-US"}), "es");
    EXPECT_EQ(FirstKnownLanguage(std::vector<std::string>{"pt-BR", "en"}), "pt-BR");
    EXPECT_EQ(FirstKnownLanguage(std::vector<std::string>{"zh-CN"}), "en");
    EXPECT_EQ(FirstKnownLanguage(std::vector<std::string>{}), "en");
    EXPECT_EQ(LanguageCodeList(), "en, es, pt-BR, fr, de, it, ru, tr");
}

}  // namespace
}  // namespace engine
