#pragma once
// The front that the durable stores share: reads come from an in-memory copy of what the store holds,
// which the store updates only after a write has reached it, so a read never shows a value the store
// does not hold.
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

class CachedPrefs : public PrefsStore {
public:
    int GetInt(std::string_view key, int fallback = 0) const override { return cache_.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0.f) const override {
        return cache_.GetFloat(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        return cache_.GetString(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    std::vector<PrefsEntry> Entries() const override { return cache_.Entries(); }

protected:
    CachedPrefs() = default;
    explicit CachedPrefs(MemoryPrefs cache) : cache_(std::move(cache)) {}

    MemoryPrefs cache_;  // what the store holds
};

}  // namespace engine
