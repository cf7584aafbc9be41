#pragma once
// The key/value preferences store: integer, float and string entries and a key-exists test.
// Every set is committed when it returns (or, inside a PrefsBatch, when the outermost batch ends): a
// crash or a kill of the game loses none. Flush makes what is
// committed survive a power cut too; the game calls it at the moments that matter (a level passed,
// coins credited, a purchase, going to the background, quitting).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefsBatch.h"

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // A missing key, or one holding another type, gives the fallback.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every entry, sorted by key.
    virtual std::vector<PrefsEntry> Entries() const = 0;
    // Makes every committed set durable on the device; nothing to do for a store in memory.
    virtual void Flush() {}

    // True while a PrefsBatch is alive on this store.
    bool InBatch() const { return batchDepth_ > 0; }

    // True the first time it is asked after a write failed (a full disk, a read-only file) or after the
    // store found at open that it cannot write this run; false ever after. The game tells the player
    // then, once a run; the store goes on trying every later set.
    bool TakeSaveFailureNotice() {
        if (!saveFailed_ || noticeTaken_) return false;
        noticeTaken_ = true;
        return true;
    }
    // Whether any write failed this run, or the store cannot write at all.
    bool SaveFailed() const { return saveFailed_; }

    // A store calls it when a write fails; the owner of a store that keeps nothing (one in memory standing
    // in for a profile that cannot be opened) calls it at once.
    void ReportSaveFailure() { saveFailed_ = true; }

protected:
    // Called when the outermost PrefsBatch begins and when it ends; between them every set belongs to
    // one commit. A store in memory has nothing to do.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

private:
    friend class PrefsBatch;
    void JoinBatch();
    void LeaveBatch();
    int batchDepth_ = 0;
    bool saveFailed_ = false;
    bool noticeTaken_ = false;
};

// Static access to the current runtime's store.
class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    // True when the key holds an integer entry (not a float or a string).
    static bool HoldsInt(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Flush();
};

}  // namespace engine
