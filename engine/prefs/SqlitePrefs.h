#pragma once
// The preferences store of an install: one SQLite file, every set committed before it returns. The file
// is in write-ahead mode with normal syncing: a commit survives a crash or a kill at once and a power
// cut after the next Flush, which checkpoints the log into the file with a full sync. Closing the store
// checkpoints too, so the file alone holds everything for other tools while the game is not running.
// Reads come from an in-memory copy loaded at open and updated only after each write commits, so
// the copy never shows a value the file does not hold. A PrefsBatch is one BEGIN IMMEDIATE ... COMMIT;
// inside it the copy shows the batch's sets, and is put back as it was if the batch does not commit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/CachedPrefs.h"
#include "engine/prefs/MemoryPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public CachedPrefs {
public:
    // Opens or creates the store at `path`, creating parent folders. A store with damaged pages is
    // rebuilt from the rows that still read (its key index from the table), and the damaged file moved
    // aside to `<path>.corrupt-<UTC yyyymmddThhmmss>` beside it; a file that is not a store at all, or
    // of which nothing reads, is moved aside the same way and a fresh store takes its place (logged). A
    // single row the store cannot read (an unknown type, a value of the wrong kind or range, a key that
    // is not text) is logged, appended to `<path>.set-aside.jsonl` and removed; every other row is kept.
    // A valid file that is read-only, or one beside which SQLite's journal, log or shared-memory file is
    // not a plain file (a folder, a link, a device), is read and left as it is: the run's sets are kept
    // in memory only and SaveFailed() is true from the start. Returns nullptr with `error` set (and
    // logged) when no store can be had, e.g. the folder is not writable or another process holds the file.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, std::string* error = nullptr);
    // $XDG_DATA_HOME/pairlink/prefs.sqlite, else $HOME/.local/share/pairlink/prefs.sqlite.
    static std::string DefaultPath();

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;

    // The file this store writes.
    const std::string& Path() const { return path_; }

protected:
    void BeginBatch() override;
    void EndBatch() override;

private:
    struct Statements;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
    struct Attempt;
    // Write: the store as the game uses it. Read: a read-only file, read with SQLite's usual care for
    // its log. Immutable: only the file itself is read, nothing beside it opened or made.
    enum class Access { Write, Read, Immutable };
    // One try at opening the file as a store; never moves or creates anything but the schema, and
    // writes nothing unless `access` is Write.
    static Attempt TryOpen(const std::string& path, Access access);
    // A store read from a file that may not be written this run (`why`, for the log): the run's sets
    // live in memory only, and the player is told once.
    static std::unique_ptr<SqlitePrefs> OpenUnwritable(const std::string& path, Access access,
                                                       const std::string& why, std::string* error);
    // A damaged file: the rows that still read are copied into a fresh store that takes its place, and
    // the damaged file is moved aside beside it. Null when nothing could be kept that way.
    static std::unique_ptr<SqlitePrefs> Rebuild(const std::string& path, const std::string& fault);

    SqlitePrefs(std::string path, DbHandle db, std::unique_ptr<Statements> statements, MemoryPrefs cache);
    // Runs a prepared write whose parameters are bound; false (logged) when it did not commit.
    bool Commit(sqlite3_stmt* statement, std::string_view key);
    // Inside a batch: keeps the copy's entry for `key` as it was before the batch, once.
    void RememberBefore(std::string_view key);
    // Ends a batch that cannot commit: rolls the transaction back and puts the copy back as it was.
    void AbandonBatch(const std::string& why);
    bool WriteEntry(std::string_view key, const char* type, int value);
    bool WriteEntry(std::string_view key, const char* type, double value);
    bool WriteEntry(std::string_view key, const char* type, std::string_view value);

    std::string path_;
    DbHandle db_;  // declared before the statements so that they are finalized first
    std::unique_ptr<Statements> statements_;
    // Why nothing is written to this store this run (the connection is then closed), else empty.
    std::string unwritable_;

    // The open batch: whether its transaction began, whether it failed (its later sets are dropped),
    // and the entries its sets replaced.
    struct Before {
        std::string key;
        std::optional<PrefsValue> value;
    };
    bool batchBegun_ = false;
    bool batchFailed_ = false;
    std::vector<Before> before_;
};

}  // namespace engine
