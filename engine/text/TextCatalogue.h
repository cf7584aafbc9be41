#pragma once
// The texts the player reads and hears, looked up by key in one catalogue per language
// (assets/text/<language>.json). A file reads
//   {"language": "es", "name": "Español", "texts": {"<key>": <text>, ...}}
// with English keys, the same in every file, and `name` the language named in itself. A text is a string
// with numbered placeholders ("Level {0} cleared!") or, for a counted text, an object with a string per
// plural category of the language, the count as {0}: {"one": "{0} coin", "other": "{0} coins"}.
// A voice clip is named by the key of the line it speaks, so a language adds a file and nothing else.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/PluralRules.h"

namespace engine {

// What fills a text's placeholders, {0} first.
using TextArgs = std::vector<std::string>;
// An argument that is itself a catalogue text (a grade's name in "{0} {1}"), read in the language of the
// moment wherever the argument is filled, so a bound text with it follows a language change too.
std::string KeyArg(std::string_view key);

// One entry: a plain text, or the forms of a counted text by plural category ("other" always set, as
// the plain reading of a counted text).
struct CatalogueText {
    std::string text;
    bool plural = false;
    std::array<std::string, kPluralCategoryCount> forms;

    const std::string& Form(PluralCategory category) const;
};

// `pattern` with each {n} replaced by args[n]; a placeholder without an argument stays as written, so
// that a missing argument shows rather than vanishes.
std::string FillPlaceholders(std::string_view pattern, const TextArgs& args);
// Empty when every brace of `text` belongs to a placeholder {n}; otherwise what is wrong, for a log line.
std::string PlaceholderFault(std::string_view text);

class TextCatalogue {
public:
    // Replaces the catalogue with the file's texts. A fault (unreadable file, a missing or unknown
    // language, a text that is neither a string nor a plural object, a plural object lacking a category
    // of the language, a brace that is no placeholder, an empty key) is logged naming the file and the
    // entry; the good entries are kept and false returned. An unreadable file leaves the catalogue as it
    // was.
    bool Load(const std::string& path);
    // Adds or replaces one text (tests, tools).
    void Set(std::string key, std::string text);
    // Adds or replaces a counted text; `forms` by category, each as the file would give it.
    void SetPlural(std::string key, std::array<std::string, kPluralCategoryCount> forms);
    void SetLanguage(std::string language) { language_ = std::move(language); }
    // Takes every entry of `base` this catalogue lacks (English under a translation that is behind), so
    // that a missing line reads in English rather than as its key.
    void FillFrom(const TextCatalogue& base);
    void Clear();

    // The language code of the file ("en"), and the language named in itself ("English").
    const std::string& Language() const { return language_; }
    const std::string& Name() const { return name_; }

    // The text under `key` (a counted text's "other" form), or nullptr.
    const std::string* Find(std::string_view key) const;
    const CatalogueText* FindEntry(std::string_view key) const;
    // The text under `key`; a key the catalogue lacks reads as the key itself (logged once while a
    // catalogue is loaded), so that a missing line shows as what it is rather than as nothing.
    const std::string& Get(std::string_view key) const;
    // The text under `key` with its placeholders filled.
    std::string Format(std::string_view key, const TextArgs& args) const;
    // The form of `key` for `count` by the language's plural rules, with {0} the count and {1}... `more`.
    // A plain text is used as it is for every count.
    std::string FormatCount(std::string_view key, long long count, const TextArgs& more = {}) const;

    bool Empty() const { return texts_.empty(); }
    size_t Size() const { return texts_.size(); }
    const std::map<std::string, CatalogueText, std::less<>>& All() const { return texts_; }

private:
    TextArgs ResolveArgs(const TextArgs& args) const;

    std::string language_ = "en";
    std::string name_;
    std::map<std::string, CatalogueText, std::less<>> texts_;
    mutable std::map<std::string, std::string, std::less<>> missing_;  // keys asked for and not found
};

// The catalogue of the language in play: the session loads it at start; scenes built without one (tests)
// read each key as itself.
TextCatalogue& Texts();
// Shorthand for Texts().Get(key).
const std::string& Tr(std::string_view key);
// Shorthand for Texts().Format(key, args).
std::string Tr(std::string_view key, const TextArgs& args);
// Shorthand for Texts().FormatCount(key, count, more).
std::string TrCount(std::string_view key, long long count, const TextArgs& more = {});

}  // namespace engine
