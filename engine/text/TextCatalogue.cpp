#include "engine/text/TextCatalogue.h"

#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

bool TextCatalogue::Load(const std::string& path) {
    Json json;
    std::string error;
    if (!ReadJsonFile(path, json, error)) {
        Log::Error("text catalogue: " + error);
        return false;
    }
    const Json* texts = json.is_object() && json.contains("texts") ? &json["texts"] : nullptr;
    if (texts == nullptr || !texts->is_object()) {
        Log::Error(path + ": field \"texts\" is not an object of texts by key");
        return false;
    }
    bool ok = true;
    std::map<std::string, std::string, std::less<>> read;
    for (const auto& [key, value] : texts->items()) {
        if (key.empty()) {
            Log::Error(path + ": texts: an empty key");
            ok = false;
        } else if (!value.is_string()) {
            Log::Error(path + ": texts \"" + key + "\": is not a string");
            ok = false;
        } else {
            read.emplace(key, value.get<std::string>());
        }
    }
    texts_ = std::move(read);
    missing_.clear();
    return ok;
}

void TextCatalogue::Set(std::string key, std::string text) {
    texts_[std::move(key)] = std::move(text);
}

void TextCatalogue::Clear() {
    texts_.clear();
    missing_.clear();
}

const std::string* TextCatalogue::Find(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second;
}

const std::string& TextCatalogue::Get(std::string_view key) const {
    if (const std::string* text = Find(key)) return *text;
    auto known = missing_.find(key);
    if (known == missing_.end()) {
        known = missing_.emplace(std::string(key), std::string(key)).first;
        if (!texts_.empty()) Log::Warning("text catalogue: no text for key \"" + known->first + "\"");
    }
    return known->second;
}

TextCatalogue& Texts() {
    static TextCatalogue catalogue;
    return catalogue;
}

const std::string& Tr(std::string_view key) {
    return Texts().Get(key);
}

}  // namespace engine
