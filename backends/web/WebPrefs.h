#pragma once
// The preferences store of the browser page: the same keys and types as the desktop's file, one
// localStorage entry per key ("pairlink:<key>" holding {"int": 2}, {"float": 0.5} or {"string": "..."}).
// localStorage writes are synchronous and survive a reload, so every set is durable when it returns, as
// the desktop's committed writes are. Reads come from a copy loaded at open and updated only after a
// write succeeds, so the copy never shows a value the browser does not hold. Inside a PrefsBatch the
// copy takes the sets at once and the browser gets them together when the batch ends, in one call of
// the page's code, so a reload keeps all of them or none.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/CachedPrefs.h"
#include "engine/prefs/MemoryPrefs.h"

namespace engine::web {

class WebPrefs final : public engine::CachedPrefs {
public:
    // Loads every stored entry; an entry that cannot be read is logged and left out. Null (logged) when
    // the browser refuses the store altogether (storage switched off).
    static std::unique_ptr<WebPrefs> Open();

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Reads the stored text of the entries (key -> {"int"|"float"|"string": value}) into `into`; faulty
    // entries are logged and skipped. Kept apart from the browser for tests.
    static void ReadEntries(std::string_view storedJson, MemoryPrefs& into);

protected:
    void BeginBatch() override;
    void EndBatch() override;

private:
    WebPrefs() = default;
    bool Write(std::string_view key, const std::string& storedText);
    bool Remove(std::string_view key);

    // The open batch's changes in order: a stored text, or none for a removal; `clearFirst` when the
    // batch removed every entry before them.
    struct Pending {
        std::string key;
        std::optional<std::string> storedText;
    };
    std::vector<Pending> pending_;
    bool clearFirst_ = false;
};

}  // namespace engine::web
