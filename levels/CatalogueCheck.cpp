/*
 * Compares the JSON text catalogues of a folder with the English one and returns the faults as
 * lines of text. English is read first because the others are measured against it; if it has no
 * texts to check, the run ends with that fault alone. Each other file is then walked twice: by the
 * English keys, for missing or differing texts, and by its own keys, for those English lacks. The
 * steps append to one list and mostly carry on after a fault, so a single run reports many.
 */
#include "levels/CatalogueCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/text/PluralRules.h"
#include "engine/text/TextCatalogue.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReference = "en";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The numbers of the placeholders {n} of a text (one whose braces are sound).
void AddPlaceholders(std::string_view text, std::set<int>& out) {
    // Tries each opening brace in turn and counts it only when at least one digit and then a
    // closing brace follow. "{0} of {12}" gives 0 and 12; "{}" and "{a}" give nothing.
    for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        int number = 0;
        size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') number = number * 10 + (text[j++] - '0');
        if (j > i + 1 && j < text.size() && text[j] == '}') out.insert(number);
    }
}

// A counted text yields the union over its forms: "a coin" with "{0} coins" gives 0. A value of
// another kind yields an empty set.
std::set<int> PlaceholdersOf(const engine::Json& value) {
    std::set<int> numbers;
    if (value.is_string()) AddPlaceholders(value.get_ref<const std::string&>(), numbers);
    if (value.is_object())
        for (const auto& [category, form] : value.items())
            if (form.is_string()) AddPlaceholders(form.get_ref<const std::string&>(), numbers);
    return numbers;
}

// texts points into this object's own root, so a copy would still point at the first object's
// data. Read fills it in place, and it is passed on by reference.
struct Catalogue {
    std::string path;
    std::string language;  // from the file's name
    engine::Json root;
    const engine::Json* texts = nullptr;
};

class Checker {
public:
    std::vector<std::string> faults;

    // Reads one catalogue; false (with the fault listed) when it has no texts to check.
    bool Read(const fs::path& path, Catalogue& out) {
        out.path = path.string();
        out.language = path.stem().string();
        std::string error;
        if (!engine::ReadJsonFile(out.path, out.root, error)) {
            faults.push_back(error);
            return false;
        }
        // Tested in this order so that the field is looked up only in an object that has it.
        if (!out.root.is_object() || !out.root.contains("texts") || !out.root["texts"].is_object()) {
            Fault(out, "field \"texts\" is not an object of texts by key");
            return false;
        }
        out.texts = &out.root["texts"];
        // A wrong language code or field is listed, but Read still returns true, so the texts of
        // the file are checked as well.
        if (!engine::HasPluralRules(out.language))
            Fault(out, "the game has no plural rules for a language " + Quoted(out.language) +
                           " (the file is named by its language code)");
        const engine::Json* code = out.root.contains("language") ? &out.root["language"] : nullptr;
        if (code == nullptr || !code->is_string() || code->get_ref<const std::string&>() != out.language)
            Fault(out,
                  "field \"language\" is not " + Quoted(out.language) + ", the language of the file's name");
        return true;
    }

    // The faults one text has on its own: its braces, and a counted text's categories.
    void CheckForm(const Catalogue& c, const std::string& key, const engine::Json& value) {
        if (value.is_string()) {
            if (std::string fault = engine::PlaceholderFault(value.get_ref<const std::string&>());
                !fault.empty())
                Fault(c, Quoted(key) + ": " + fault);
            return;
        }
        if (!value.is_object()) {
            Fault(c, Quoted(key) + ": is neither a text nor a plural object");
            return;
        }
        // The categories given with a string form. A form that is not a string is not entered, so
        // it may be reported twice: once for its kind, and once as lacking if the language needs
        // that category.
        std::set<engine::PluralCategory> given;
        for (const auto& [name, form] : value.items()) {
            engine::PluralCategory category;
            if (!engine::ParsePluralCategory(name, category)) {
                Fault(c, Quoted(key) + ": " + Quoted(name) +
                             " is not a plural category (one, few, many, other)");
                continue;
            }
            if (!form.is_string()) {
                Fault(c, Quoted(key) + ": " + Quoted(name) + " is not a string");
                continue;
            }
            // Entered before the braces are looked at, so a form with a bad placeholder is not
            // called missing too.
            given.insert(category);
            if (std::string fault = engine::PlaceholderFault(form.get_ref<const std::string&>());
                !fault.empty())
                Fault(c, Quoted(key) + ": " + Quoted(name) + ": " + fault);
        }
        // Only the categories this language needs are asked for; a valid category beyond them
        // passes without a fault.
        for (engine::PluralCategory category : engine::PluralCategoriesOf(c.language))
            if (!given.contains(category))
                Fault(c, Quoted(key) + ": lacks the plural category " +
                             Quoted(engine::PluralCategoryName(category)) + " of " + c.language);
    }

    // A translation against its English text: the same kind, and only the English placeholders.
    void CheckAgainstEnglish(const Catalogue& c, const std::string& key, const engine::Json& english,
                             const engine::Json& text) {
        CheckForm(c, key, text);
        if (english.is_object() && text.is_string())
            Fault(c, Quoted(key) + ": a counted text in English (forms by plural category), here one text");
        if (english.is_string() && text.is_object())
            Fault(c, Quoted(key) + ": one text in English, here a counted one");
        // With English "{0} of {1}" and a translation "{0} {2}", the first loop reports {2} as
        // unknown and the second reports {1} as left out.
        const std::set<int> ours = PlaceholdersOf(text), theirs = PlaceholdersOf(english);
        for (int n : ours)
            if (!theirs.contains(n))
                Fault(c, Quoted(key) + ": {" + std::to_string(n) +
                             "} is not in the English text, so it shows as written");
        // A counted text may say its count in words in one form ("a coin"); a plain text may not drop one.
        if (english.is_string() && text.is_string())
            for (int n : theirs)
                if (!ours.contains(n))
                    Fault(c, Quoted(key) + ": leaves out {" + std::to_string(n) + "} of the English text");
    }

    void Fault(const Catalogue& c, const std::string& what) {
        faults.push_back(c.path + ": " + c.language + ": " + what);
    }
};

}  // namespace

std::vector<std::string> CatalogueCheck::Check(const std::string& folder,
                                               const std::vector<PictureUse>& pictures) {
    Checker checker;
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != kReference)
            files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of the faults the same from run to
    // run.
    std::sort(files.begin(), files.end());

    Catalogue english;
    // The list is a member of checker, not a local variable, so without the move the return would
    // copy it.
    if (!checker.Read(fs::path(folder) / (std::string(kReference) + ".json"), english))
        return std::move(checker.faults);
    for (const auto& [key, value] : english.texts->items()) checker.CheckForm(english, key, value);
    // Names are checked against English only. The other languages are covered by the walk over the
    // English keys, so a name English lacks is reported once and not again for each language.
    for (const PictureUse& picture : pictures)
        if (!english.texts->contains("picture." + picture.name))
            checker.Fault(english, "no name for " + Quoted("picture." + picture.name) + ", a picture of " +
                                       picture.where);

    for (const fs::path& path : files) {
        Catalogue c;
        if (!checker.Read(path, c)) continue;
        for (const auto& [key, value] : english.texts->items()) {
            const auto found = c.texts->find(key);
            if (found == c.texts->end()) {
                std::string fault = "no translation of " + Quoted(key);
                // Names the place of the first picture in the list with this key, to show where
                // the missing name would be spoken.
                for (const PictureUse& picture : pictures)
                    if (key == "picture." + picture.name) {
                        fault += " (a picture of " + picture.where + ")";
                        break;
                    }
                checker.Fault(c, fault);
                continue;
            }
            checker.CheckAgainstEnglish(c, key, value, *found);
        }
        // The reverse walk. A key renamed in English but not here gives two faults: the new key
        // has no translation, and the old one is left behind.
        for (const auto& [key, value] : c.texts->items())
            if (!english.texts->contains(key))
                checker.Fault(c, Quoted(key) + " is not in " + english.path + " (a key left behind)");
    }
    return std::move(checker.faults);
}
