#pragma once
// The texts the player reads and hears, looked up by key in one catalogue per language
// (assets/text/<language>.json: {"texts": {"<key>": "<text>", ...}}, keys in English). A voice clip
// is named by the key of the line it speaks, so a language adds a file and nothing else.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class TextCatalogue {
public:
    // Replaces the catalogue with the file's texts. A fault (unreadable file, a text that is not a
    // string, an empty key) is logged naming the file and the entry; the good entries are kept and
    // false returned. An unreadable file leaves the catalogue as it was.
    bool Load(const std::string& path);
    // Adds or replaces one text (tests, tools).
    void Set(std::string key, std::string text);
    void Clear();

    // The text under `key`, or nullptr.
    const std::string* Find(std::string_view key) const;
    // The text under `key`; a key the catalogue lacks reads as the key itself (logged once while a
    // catalogue is loaded), so that a missing line shows as what it is rather than as nothing.
    const std::string& Get(std::string_view key) const;
    bool Empty() const { return texts_.empty(); }
    size_t Size() const { return texts_.size(); }
    const std::map<std::string, std::string, std::less<>>& All() const { return texts_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    mutable std::map<std::string, std::string, std::less<>> missing_;  // keys asked for and not found
};

// The catalogue of the language in play: the session loads it at start; scenes built without one (tests)
// read each key as itself.
TextCatalogue& Texts();
// Shorthand for Texts().Get(key).
const std::string& Tr(std::string_view key);

}  // namespace engine
