/*
 * Keeps each value in an ordered map as a variant, so the last set decides the type as well as the
 * value. The typed getters share one lookup that converts nothing, while Find and Put carry the
 * variant whole, type included.
 */
#pragma once
// A preferences store held in memory only: the default of a runtime and the store of tests.
#include <map>
#include <optional>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class MemoryPrefs final : public PrefsStore {
public:
    // Replaces an entry of another type too: after SetInt("a", 1) and SetFloat("a", 2.f),
    // GetInt("a", 7) gives 7.
    void SetInt(std::string_view key, int value) override { entries_[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { entries_[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        entries_[std::string(key)] = std::string(value);
    }
    int GetInt(std::string_view key, int fallback) const override { return Get<int>(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override { return Get<float>(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return Get<std::string>(key, std::string(fallback));
    }
    bool HasKey(std::string_view key) const override { return entries_.find(key) != entries_.end(); }
    void DeleteKey(std::string_view key) override {
        // Found first, then erased by iterator, which avoids building a string for the key.
        if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    }
    void DeleteAll() override { entries_.clear(); }
    std::vector<PrefsEntry> Entries() const override {
        std::vector<PrefsEntry> out;
        // The map's order gives the sorting by key that PrefsStore promises.
        for (const auto& [k, v] : entries_) out.push_back(PrefsEntry{k, v});
        return out;
    }

    // The entry under `key`, whatever its type; and putting one back (a store undoing a failed batch).
    std::optional<PrefsValue> Find(std::string_view key) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        return it->second;
    }
    void Put(std::string_view key, PrefsValue value) { entries_[std::string(key)] = std::move(value); }

private:
    template <class T>
    T Get(std::string_view key, T fallback) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
    // The transparent comparison lets find take a string_view directly; operator[] still needs a
    // std::string.
    std::map<std::string, PrefsValue, std::less<>> entries_;
};

}  // namespace engine
