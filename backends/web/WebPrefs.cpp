/*
 * Keeps typed preferences in the browser's storage, with a memory copy in cache_. Each value is
 * stored as a JSON object whose single member names its type, and ReadEntries checks that form
 * when loading. Outside a batch a change goes to the browser first and reaches the copy only if
 * that succeeds. Inside a batch the copy changes at once while the change waits in pending_, and
 * EndBatch sends the queue in order or, on failure, reloads the copy from the browser.
 */
#include "backends/web/WebPrefs.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "backends/web/WebBindings.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine::web {
namespace {

constexpr const char* kOrigin = "browser preferences";

void LogBadEntry(const std::string& key, const std::string& why) {
    Log::Warning(std::string(kOrigin) + ": entry \"" + key + "\" " + why + "; left out");
}

}  // namespace

// Parses twice: the outer object maps keys to text, and each text is JSON of its own. An entry
// "level" with the text {"int": 2} ends as SetInt("level", 2). If the outer object is unreadable,
// `into` is left untouched.
void WebPrefs::ReadEntries(std::string_view storedJson, MemoryPrefs& into) {
    Json all;
    std::string error;
    if (!ParseJson(storedJson, kOrigin, all, error) || !all.is_object()) {
        Log::Warning(std::string(kOrigin) + ": cannot be read (" + (error.empty() ? "not an object" : error) +
                     "); starting from defaults");
        return;
    }
    for (const auto& [key, stored] : all.items()) {
        if (!stored.is_string()) {
            LogBadEntry(key, "is not stored text");
            continue;
        }
        Json entry;
        if (!ParseJson(stored.get<std::string>(), kOrigin, entry, error) || !entry.is_object() ||
            entry.size() != 1) {
            LogBadEntry(key, "is not one typed value");
            continue;
        }
        const auto only = entry.begin();
        const std::string& type = only.key();
        const Json& value = only.value();
        // Only a JSON integer passes, so {"int": 2.0} is logged and left out, whereas the float
        // branch below also takes {"float": 2}.
        if (type == "int" && value.is_number_integer()) {
            // Read wide first, so that the range is checked before narrowing: 2147483648 is left
            // out instead of wrapping to a negative int.
            const auto number = value.get<long long>();
            if (number < INT32_MIN || number > INT32_MAX) {
                LogBadEntry(key, "holds an integer out of range");
                continue;
            }
            into.SetInt(key, static_cast<int>(number));
        } else if (type == "float" && value.is_number()) {
            const double number = value.get<double>();
            if (!std::isfinite(number)) {
                LogBadEntry(key, "holds a float that is not finite");
                continue;
            }
            into.SetFloat(key, static_cast<float>(number));
        } else if (type == "string" && value.is_string()) {
            into.SetString(key, value.get<std::string>());
        } else {
            LogBadEntry(key, "holds a value of an unknown type");
        }
    }
}

std::unique_ptr<WebPrefs> WebPrefs::Open() {
    // The returned text belongs to this function and is freed once it has been read.
    char* stored = pl_prefs_load();
    if (stored == nullptr) {
        Log::Warning(std::string(kOrigin) + ": the browser refuses its storage");
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach. Unreadable contents
    // still give a usable, empty store; null is kept for a refused one.
    auto prefs = std::unique_ptr<WebPrefs>(new WebPrefs());
    ReadEntries(stored, prefs->cache_);
    std::free(stored);
    return prefs;
}

// True means the caller may update cache_: either the browser has the value or the open batch will
// send it. On false the copy must keep its old value.
bool WebPrefs::Write(std::string_view key, const std::string& storedText) {
    if (InBatch()) {
        pending_.push_back(Pending{std::string(key), storedText});
        return true;
    }
    // Copied into a string because the page's function needs a terminated name, which a
    // string_view does not promise.
    const std::string name(key);
    if (pl_prefs_write(name.c_str(), storedText.c_str()) != 0) return true;
    Log::Error(std::string(kOrigin) + ": \"" + name + "\" could not be saved (storage full or refused)");
    ReportSaveFailure();
    return false;
}

void WebPrefs::SetInt(std::string_view key, int value) {
    if (Write(key, Json{{"int", value}}.dump())) cache_.SetInt(key, value);
}

void WebPrefs::SetFloat(std::string_view key, float value) {
    // A value JSON cannot hold is not stored at all, rather than stored as null.
    if (!std::isfinite(value)) {
        Log::Error(std::string(kOrigin) + ": \"" + std::string(key) + "\" not saved: not a finite number");
        return;
    }
    if (Write(key, Json{{"float", value}}.dump())) cache_.SetFloat(key, value);
}

void WebPrefs::SetString(std::string_view key, std::string_view value) {
    // Text that is not UTF-8 is stored with replacement characters rather than refused.
    const std::string text =
        Json{{"string", std::string(value)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (Write(key, text)) cache_.SetString(key, value);
}

bool WebPrefs::Remove(std::string_view key) {
    if (InBatch()) {
        pending_.push_back(Pending{std::string(key), std::nullopt});
        return true;
    }
    const std::string name(key);
    return pl_prefs_delete(name.c_str()) != 0;
}

void WebPrefs::DeleteKey(std::string_view key) {
    if (Remove(key)) cache_.DeleteKey(key);
}

void WebPrefs::DeleteAll() {
    if (InBatch()) {
        // Changes queued earlier would be wiped by the clear, so they are dropped. Set a,
        // DeleteAll, set b leaves one clear followed by the write of b.
        pending_.clear();
        clearFirst_ = true;
        cache_.DeleteAll();
        return;
    }
    // A null key asks the page to delete every entry.
    if (pl_prefs_delete(nullptr) != 0) cache_.DeleteAll();
}

void WebPrefs::BeginBatch() {
    pending_.clear();
    clearFirst_ = false;
}

void WebPrefs::EndBatch() {
    // The page's code runs to its end before a reload can happen, so these calls land together.
    bool stored = !clearFirst_ || pl_prefs_delete(nullptr) != 0;
    for (const Pending& change : pending_) {
        // The first failure stops the batch; later changes are not tried.
        if (!stored) break;
        // An empty optional marks a removal, which differs from storing an empty text.
        stored = change.storedText ? pl_prefs_write(change.key.c_str(), change.storedText->c_str()) != 0
                                   : pl_prefs_delete(change.key.c_str()) != 0;
    }
    if (!stored) {
        // Show what the browser holds, not what the batch wished it held.
        Log::Error(std::string(kOrigin) + ": a batch of " + std::to_string(pending_.size()) +
                   " changes could not be saved in full (storage full or refused)");
        ReportSaveFailure();
        // The copy already holds the batch's values, so it is emptied before reloading. If the
        // browser refuses the load too, it stays empty.
        cache_.DeleteAll();
        if (char* held = pl_prefs_load()) {
            ReadEntries(held, cache_);
            std::free(held);
        }
    }
    pending_.clear();
    clearFirst_ = false;
}

}  // namespace engine::web
