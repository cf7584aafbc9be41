/*
 * Reads a language's texts from JSON into a map and turns keys into finished strings. Load checks
 * each entry with ReadEntry and swaps the new map in at the end. Format and FormatCount first
 * resolve arguments that are keys themselves, then pick the pattern, then fill it in one pass.
 * Keys that are not found are remembered in missing_, which supplies their text and keeps the
 * warning from repeating. Tr and TrCount work on the one shared catalogue behind Texts().
 */
#include "engine/text/TextCatalogue.h"

#include <filesystem>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Reads the placeholder number at text[i] (just past a '{'); npos when it is not "<digits>}".
size_t PlaceholderEnd(std::string_view text, size_t i, size_t& index) {
    size_t j = i;
    index = 0;
    // At most three digits are read, which also bounds the index: "{12}" gives 12, while "{1000}"
    // stops at its fourth digit, finds no closing brace there and is no placeholder.
    while (j < text.size() && j - i < 3 && text[j] >= '0' && text[j] <= '9')
        index = index * 10 + static_cast<size_t>(text[j++] - '0');
    if (j == i || j >= text.size() || text[j] != '}') return std::string_view::npos;
    return j + 1;
}

// Marks a KeyArg: a control character no text of a catalogue holds.
constexpr char kKeyArgMark = '\x1f';

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads one entry of "texts"; empty `fault` when it is good.
CatalogueText ReadEntry(const Json& value, std::string_view language, std::string& fault) {
    // Stops at the first fault, so the entry returned with one may be half filled; Load drops it.
    CatalogueText entry;
    if (value.is_string()) {
        entry.text = value.get<std::string>();
        fault = PlaceholderFault(entry.text);
        return entry;
    }
    if (!value.is_object()) {
        fault =
            "is neither a text nor a plural object like {\"one\": \"{0} coin\", \"other\": \"{0} coins\"}";
        return entry;
    }
    entry.plural = true;
    std::array<bool, kPluralCategoryCount> given{};
    for (const auto& [name, form] : value.items()) {
        PluralCategory category;
        if (!ParsePluralCategory(name, category)) {
            fault = "\"" + name + "\" is not a plural category (one, few, many, other)";
            return entry;
        }
        if (!form.is_string()) {
            fault = "\"" + name + "\": is not a string";
            return entry;
        }
        const auto slot = static_cast<size_t>(category);
        entry.forms[slot] = form.get<std::string>();
        given[slot] = true;
        if (std::string placeholder = PlaceholderFault(entry.forms[slot]); !placeholder.empty()) {
            fault = "\"" + name + "\": " + placeholder;
            return entry;
        }
    }
    // Checked after all forms are read, because the object may give them in any order. A category
    // the language does not use is accepted: "few" in an English file is no fault.
    for (PluralCategory category : PluralCategoriesOf(language)) {
        if (!given[static_cast<size_t>(category)]) {
            fault = "lacks the plural category \"" + std::string(PluralCategoryName(category)) + "\" of " +
                    std::string(language);
            return entry;
        }
    }
    // Find and Get hand out `text`, so a counted entry carries its "other" form there as well.
    entry.text = entry.forms[static_cast<size_t>(PluralCategory::Other)];
    return entry;
}

}  // namespace

std::string KeyArg(std::string_view key) {
    return kKeyArgMark + std::string(key);
}

// Falls back to the "other" text when a form is empty. This matters after FillFrom: an English
// entry in a Russian catalogue has no "few" form, so a count of 3 reads as "3 coins".
const std::string& CatalogueText::Form(PluralCategory category) const {
    if (!plural) return text;
    const std::string& form = forms[static_cast<size_t>(category)];
    return form.empty() ? text : form;
}

// Goes over the pattern once and does not scan what it inserts, so an argument that contains "{0}"
// appears as it is. With one argument, "{0} of {1}" filled with "5" becomes "5 of {1}".
std::string FillPlaceholders(std::string_view pattern, const TextArgs& args) {
    std::string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size();) {
        size_t index = 0;
        const size_t end = pattern[i] == '{' ? PlaceholderEnd(pattern, i + 1, index) : std::string_view::npos;
        if (end != std::string_view::npos && index < args.size()) {
            out += args[index];
            i = end;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::string PlaceholderFault(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') return "a \"}\" at " + std::to_string(i) + " closes no placeholder";
        if (text[i] != '{') continue;
        size_t index = 0;
        const size_t end = PlaceholderEnd(text, i + 1, index);
        if (end == std::string_view::npos)
            return "a \"{\" at " + std::to_string(i) + " opens no placeholder like {0}";
        // The loop's own increment then lands just past the closing brace.
        i = end - 1;
    }
    return {};
}

bool TextCatalogue::Load(const std::string& path) {
    Json json;
    std::string error;
    if (!ReadJsonFile(path, json, error)) {
        Log::Error("text catalogue: " + error);
        return false;
    }
    const Json* texts = json.is_object() && json.contains("texts") ? &json["texts"] : nullptr;
    // Returns before any member is changed, so the old catalogue survives this fault too. The
    // faults below are logged and reading goes on.
    if (texts == nullptr || !texts->is_object()) {
        Log::Error(path + ": field \"texts\" is not an object of texts by key");
        return false;
    }
    bool ok = true;
    const auto fault = [&](const std::string& what) {
        Log::Error(path + ": " + what);
        ok = false;
    };
    std::string language = "en";
    const Json* code = json.contains("language") ? &json["language"] : nullptr;
    if (code == nullptr || !code->is_string()) {
        fault("field \"language\" is not a language code like \"es\" (English plural rules are used)");
    } else if (!HasPluralRules(code->get<std::string>())) {
        fault("language " + Quoted(code->get<std::string>()) +
              " has no plural rules here (English ones are used)");
        // The unknown code is kept, so Language() reports it, while the plural lookups treat it as
        // English.
        language = code->get<std::string>();
    } else {
        language = code->get<std::string>();
        // A file named for one language that says it is another is a copy left unedited.
        const std::string stem = std::filesystem::path(path).stem().string();
        // The name is compared just when it is itself a known code: "es.json" must say "es", but a
        // file called "sample.json" may hold any language.
        if (HasPluralRules(stem) && stem != language)
            fault("field \"language\" says " + Quoted(language) + " in the file of " + Quoted(stem));
    }
    std::string name;
    const Json* named = json.contains("name") ? &json["name"] : nullptr;
    if (named == nullptr || !named->is_string() || named->get<std::string>().empty())
        fault("field \"name\" is not the language named in itself, like \"Español\"");
    else
        name = named->get<std::string>();

    std::map<std::string, CatalogueText, std::less<>> read;
    for (const auto& [key, value] : texts->items()) {
        if (key.empty()) {
            fault("texts: an empty key");
            continue;
        }
        std::string entryFault;
        CatalogueText entry = ReadEntry(value, language, entryFault);
        if (!entryFault.empty()) {
            fault("texts " + Quoted(key) + ": " + entryFault);
            continue;
        }
        read.emplace(key, std::move(entry));
    }
    // Nothing is merged: keys of the former catalogue that the file lacks are gone, so FillFrom
    // has to be called again after each Load.
    texts_ = std::move(read);
    language_ = std::move(language);
    name_ = std::move(name);
    missing_.clear();
    return ok;
}

void TextCatalogue::Set(std::string key, std::string text) {
    CatalogueText entry;
    entry.text = std::move(text);
    texts_[std::move(key)] = std::move(entry);
}

void TextCatalogue::SetPlural(std::string key, std::array<std::string, kPluralCategoryCount> forms) {
    CatalogueText entry;
    entry.plural = true;
    entry.forms = std::move(forms);
    entry.text = entry.forms[static_cast<size_t>(PluralCategory::Other)];
    texts_[std::move(key)] = std::move(entry);
}

void TextCatalogue::FillFrom(const TextCatalogue& base) {
    // emplace leaves a key that is already present alone, so the translation wins over `base`.
    for (const auto& [key, entry] : base.texts_) texts_.emplace(key, entry);
    missing_.clear();
}

void TextCatalogue::Clear() {
    texts_.clear();
    missing_.clear();
    language_ = "en";
    name_.clear();
}

const CatalogueText* TextCatalogue::FindEntry(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second;
}

const std::string* TextCatalogue::Find(std::string_view key) const {
    const CatalogueText* entry = FindEntry(key);
    return entry == nullptr ? nullptr : &entry->text;
}

// Returns a reference into texts_ or missing_, so it holds until the entry is replaced or the maps
// are cleared. That is why an unknown key is stored rather than returned as a temporary.
const std::string& TextCatalogue::Get(std::string_view key) const {
    if (const std::string* text = Find(key)) return *text;
    auto known = missing_.find(key);
    if (known == missing_.end()) {
        known = missing_.emplace(std::string(key), std::string(key)).first;
        // A key first asked for while the catalogue is empty is recorded without a warning, and
        // gets one later only if missing_ has been cleared in between.
        if (!texts_.empty()) Log::Warning("text catalogue: no text for key \"" + known->first + "\"");
    }
    return known->second;
}

// Works on a copy, so the caller's arguments keep their marks and can be resolved again in another
// language. The text found is used as it stands: placeholders inside it are not filled.
TextArgs TextCatalogue::ResolveArgs(const TextArgs& args) const {
    TextArgs resolved = args;
    for (std::string& arg : resolved)
        if (!arg.empty() && arg.front() == kKeyArgMark) arg = Get(std::string_view(arg).substr(1));
    return resolved;
}

std::string TextCatalogue::Format(std::string_view key, const TextArgs& args) const {
    return FillPlaceholders(Get(key), ResolveArgs(args));
}

std::string TextCatalogue::FormatCount(std::string_view key, long long count, const TextArgs& more) const {
    TextArgs args;
    args.reserve(more.size() + 1);
    // The count goes first, which shifts `more` by one: more[0] fills {1}.
    args.push_back(std::to_string(count));
    for (const std::string& arg : ResolveArgs(more)) args.push_back(arg);
    const CatalogueText* entry = FindEntry(key);
    // Get supplies the key as the pattern here and logs the miss.
    if (entry == nullptr) return FillPlaceholders(Get(key), args);
    return FillPlaceholders(entry->Form(PluralCategoryFor(language_, count)), args);
}

TextCatalogue& Texts() {
    static TextCatalogue catalogue;
    return catalogue;
}

const std::string& Tr(std::string_view key) {
    return Texts().Get(key);
}

std::string Tr(std::string_view key, const TextArgs& args) {
    return Texts().Format(key, args);
}

std::string TrCount(std::string_view key, long long count, const TextArgs& more) {
    return Texts().FormatCount(key, count, more);
}

}  // namespace engine
