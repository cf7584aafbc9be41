#include "engine/prefs/SqlitePrefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqliteSalvage.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTable = "prefs";
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";
// Files SQLite may keep beside the database; they travel with it when it is moved aside, so that a
// stale journal is never replayed into the fresh store.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What went wrong while opening; `busy` means another connection holds the file, which is no fault of
// the file and must not get it moved aside; `damaged` that pages of a store are damaged, so that the
// rows which still read can be saved from it.
struct Fault {
    std::string text;
    bool busy = false;
    bool damaged = false;
};

Fault FaultOf(sqlite3* db, int code) {
    return Fault{db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code), IsBusy(code),
                 (code & 0xff) == SQLITE_CORRUPT};
}

bool Exec(sqlite3* db, const char* sql, Fault& fault) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    fault = FaultOf(db, code);
    return false;
}

StatementHandle Prepare(sqlite3* db, const char* sql, Fault& fault) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) fault = FaultOf(db, code);
    return StatementHandle(statement);
}

bool QuickCheck(sqlite3* db, Fault& fault) {
    StatementHandle check = Prepare(db, "PRAGMA quick_check", fault);
    if (!check) return false;
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        fault = FaultOf(db, code);
        return false;
    }
    std::string verdict(ColumnText(check.get(), 0));
    if (verdict == "ok") return true;
    // The report spans lines; the log line must not.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    fault = Fault{"integrity check failed: " + verdict, false, true};
    return false;
}

// An empty database gets the schema; one that holds our table must have its columns; anything else
// belongs to someone else.
bool EnsureSchema(sqlite3* db, Fault& fault) {
    StatementHandle tables = Prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table'", fault);
    if (!tables) return false;
    bool hasTable = false;
    std::string others;
    int code;
    while ((code = sqlite3_step(tables.get())) == SQLITE_ROW) {
        const std::string_view name = ColumnText(tables.get(), 0);
        if (name == kTable) {
            hasTable = true;
        } else {
            others += others.empty() ? "" : ", ";
            others += name;
        }
    }
    if (code != SQLITE_DONE) {
        fault = FaultOf(db, code);
        return false;
    }
    if (!hasTable) {
        if (!others.empty()) {
            fault = Fault{"wrong schema: no table prefs, only " + others};
            return false;
        }
        return Exec(db, kSchema, fault);
    }

    StatementHandle columns = Prepare(db, "PRAGMA table_info(prefs)", fault);
    if (!columns) return false;
    std::string found;
    bool keyIsPrimary = false;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string_view name = ColumnText(columns.get(), 1);
        found += found.empty() ? "" : ", ";
        found += name;
        if (name == "key" && sqlite3_column_int(columns.get(), 5) == 1) keyIsPrimary = true;
    }
    if (code != SQLITE_DONE) {
        fault = FaultOf(db, code);
        return false;
    }
    if (found != "key, type, value" || !keyIsPrimary) {
        fault = Fault{"wrong schema: table prefs has columns (" + found + ")" +
                      (keyIsPrimary ? "" : " without key as primary key")};
        return false;
    }
    return true;
}

// A row this store could not have written (a type it does not know, a value of the wrong kind or
// range, a key that is not text). It is set aside on its own; the other rows are kept.
struct BadRow {
    sqlite3_int64 rowid = 0;
    std::string what;  // for the log line
    Json record;       // for the side file
};

// `storage` is the column's type as read before any conversion.
Json ColumnAsJson(sqlite3_stmt* row, int column, int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(row, column);
        case SQLITE_FLOAT:
            return sqlite3_column_double(row, column);
        case SQLITE_TEXT:
            return std::string(ColumnText(row, column));
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
            const int size = sqlite3_column_bytes(row, column);
            static constexpr char kHex[] = "0123456789abcdef";
            std::string hex;
            for (int i = 0; i < size; ++i) {
                hex += kHex[bytes[i] >> 4];
                hex += kHex[bytes[i] & 15];
            }
            return Json{{"blob", hex}};
        }
        default:
            return nullptr;
    }
}

// Rows whose key comes again in a later row, sorted by rowid. The key's index cannot be trusted to find
// them (a damaged one lets two rows share a key), so the table itself is read, and grouped by a sort of
// its own: n log n in the rows, where a join of the table to itself without an index is n².
bool SupersededRows(sqlite3* db, std::vector<sqlite3_int64>& rowids, Fault& fault) {
    StatementHandle rows =
        Prepare(db,
                "SELECT rowid FROM (SELECT rowid, max(rowid) OVER (PARTITION BY key) AS latest "
                "FROM prefs NOT INDEXED) WHERE rowid < latest ORDER BY rowid",
                fault);
    if (!rows) return false;
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(rows.get(), 0));
    if (code == SQLITE_DONE) return true;
    fault = FaultOf(db, code);
    return false;
}

// Reads every readable row into `cache` and lists the others in `bad`. Of two rows with one key the
// later is the later write: it is kept and the earlier set aside.
bool LoadEntries(sqlite3* db, MemoryPrefs& cache, std::vector<BadRow>& bad, Fault& fault) {
    std::vector<sqlite3_int64> superseded;
    if (!SupersededRows(db, superseded, fault)) return false;
    StatementHandle rows = Prepare(db, "SELECT rowid, key, type, value FROM prefs NOT INDEXED", fault);
    if (!rows) return false;
    sqlite3_stmt* row = rows.get();
    int code;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(row, 0);
        const bool older = std::binary_search(superseded.begin(), superseded.end(), rowid);
        // Types first: reading a column as text converts it, and its type is unknown afterwards.
        const int keyStorage = sqlite3_column_type(row, 1);
        const int typeStorage = sqlite3_column_type(row, 2);
        const int storage = sqlite3_column_type(row, 3);
        const std::string_view key = ColumnText(row, 1);
        const std::string_view type = ColumnText(row, 2);
        bool valid = keyStorage == SQLITE_TEXT && !older;
        if (valid && type == kTypeInt) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 3);
            valid = storage == SQLITE_INTEGER && value >= std::numeric_limits<int>::min() &&
                    value <= std::numeric_limits<int>::max();
            if (valid) cache.SetInt(key, static_cast<int>(value));
        } else if (valid && type == kTypeFloat) {
            // SQLite keeps a NaN as NULL.
            valid = storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL;
            const float value = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                       : static_cast<float>(sqlite3_column_double(row, 3));
            if (valid) cache.SetFloat(key, value);
        } else if (valid && type == kTypeString) {
            valid = storage == SQLITE_TEXT;
            if (valid) cache.SetString(key, ColumnText(row, 3));
        } else {
            valid = false;
        }
        if (!valid) {
            BadRow entry;
            entry.rowid = rowid;
            if (older)
                entry.what = "entry '" + std::string(key) + "' is stored again later (the later is kept)";
            else if (keyStorage == SQLITE_TEXT)
                entry.what = "entry '" + std::string(key) + "' of type '" + std::string(type) + "' holds a " +
                             StorageName(storage) + " value";
            else
                entry.what = std::string("an entry whose key is a ") + StorageName(keyStorage) + " value";
            entry.record = Json{{"key", ColumnAsJson(row, 1, keyStorage)},
                                {"type", ColumnAsJson(row, 2, typeStorage)},
                                {"value", ColumnAsJson(row, 3, storage)}};
            bad.push_back(std::move(entry));
        }
    }
    if (code != SQLITE_DONE) {
        fault = FaultOf(db, code);
        return false;
    }
    return true;
}

// Appends the rows to the side file and syncs it; false (with `reason`) when that cannot be done, in
// which case the rows must stay where they are.
bool CopyToSideFile(const std::string& sidePath, const std::vector<BadRow>& bad, std::string& reason) {
    std::string text;
    for (const BadRow& entry : bad) {
        // Text read from a damaged file need not be UTF-8.
        text += entry.record.dump(-1, ' ', false, Json::error_handler_t::replace);
        text += '\n';
    }
    std::FILE* file = std::fopen(sidePath.c_str(), "ab");
    if (file == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    if (!written) reason = std::strerror(errno);
    return std::fclose(file) == 0 && written;
}

// Logs each bad row and moves it out of the table into the side file, inside the open transaction; a
// store that may not write leaves them where they are.
bool SetAside(sqlite3* db, const std::string& path, const std::vector<BadRow>& bad, bool readOnly,
              Fault& fault) {
    if (bad.empty()) return true;
    if (readOnly) {
        for (const BadRow& entry : bad)
            Log::Error("preferences: " + path + ": " + entry.what + "; skipped, left in the file");
        return true;
    }
    const std::string sidePath = path + ".set-aside.jsonl";
    std::string reason;
    if (!CopyToSideFile(sidePath, bad, reason)) {
        // Nothing is lost: the rows stay in the file, unread this run.
        for (const BadRow& entry : bad)
            Log::Error("preferences: " + path + ": " + entry.what + "; skipped (cannot copy it to " +
                       sidePath + ": " + reason + ")");
        return true;
    }
    StatementHandle remove = Prepare(db, "DELETE FROM prefs WHERE rowid = ?1", fault);
    if (!remove) return false;
    for (const BadRow& entry : bad) {
        Log::Error("preferences: " + path + ": " + entry.what + "; set aside to " + sidePath +
                   ", the other entries are kept");
        sqlite3_bind_int64(remove.get(), 1, entry.rowid);
        const int code = sqlite3_step(remove.get());
        sqlite3_reset(remove.get());
        if (code != SQLITE_DONE) {
            fault = FaultOf(db, code);
            return false;
        }
    }
    return true;
}

// A key index out of step with the table (which the quick check does not look at) would let a write add
// a second row for a key instead of replacing the first; it is rebuilt from the table.
bool MendKeyIndex(sqlite3* db, const std::string& path, Fault& fault) {
    StatementHandle check = Prepare(db, "PRAGMA integrity_check(prefs)", fault);
    if (!check) return false;
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        fault = FaultOf(db, code);
        return false;
    }
    if (ColumnText(check.get(), 0) == "ok") return true;
    std::string verdict(ColumnText(check.get(), 0));
    check.reset();
    if (!Exec(db, "REINDEX prefs", fault)) return false;
    Log::Warning("preferences: " + path + ": the key index did not match the entries (" + verdict +
                 "); rebuilt it");
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

const char* KindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::symlink:
            return "a link";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// A file SQLite keeps beside the store that is not a plain file (a folder, a link, a device) is not
// ours to use or move: SQLite would fail on it, or write the store's log into a device. Names the first.
std::string StrangeSidecar(const std::string& path) {
    for (const char* sidecar : kSidecars) {
        std::error_code ec;
        const fs::file_type type = fs::symlink_status(path + sidecar, ec).type();
        if (ec || type == fs::file_type::not_found || type == fs::file_type::regular) continue;
        return path + sidecar + " is " + KindName(type);
    }
    return {};
}

// Moves the file (and its sidecars) to a name that is not taken; returns the new name, or empty with
// `reason` set.
std::string MoveAside(const std::string& path, std::string& reason) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        reason = "cannot move it aside to " + aside + ": " + ec.message();
        return {};
    }
    for (const char* sidecar : kSidecars) {
        if (fs::is_regular_file(fs::symlink_status(path + sidecar, ec)))
            fs::rename(path + sidecar, aside + sidecar, ec);
    }
    return aside;
}

std::unique_ptr<SqlitePrefs> Fail(const std::string& path, const std::string& reason, std::string* error) {
    Log::Error("preferences: cannot open " + path + ": " + reason);
    if (error != nullptr) *error = reason;
    return nullptr;
}

}  // namespace

struct SqlitePrefs::Statements {
    StatementHandle put;
    StatementHandle remove;
    StatementHandle removeAll;
};

struct SqlitePrefs::Attempt {
    DbHandle db;
    std::unique_ptr<Statements> statements;
    MemoryPrefs cache;
    Fault fault;
    bool readOnly = false;  // the file could be opened for reading only
    bool readable = false;  // a read-only attempt read the store (`db` stays empty)
};

void SqlitePrefs::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

SqlitePrefs::Attempt SqlitePrefs::TryOpen(const std::string& path, Access access) {
    Attempt attempt;
    Fault& fault = attempt.fault;
    sqlite3* raw = nullptr;
    int code;
    if (access == Access::Write) {
        code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        // Immutable: only the file is read, and nothing beside it is opened, made or locked.
        const std::string name = access == Access::Read ? path : "file:" + UriPath(path) + "?immutable=1";
        code = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    DbHandle db(raw);  // set even when opening failed, and must be closed then too
    if (code != SQLITE_OK) {
        fault = FaultOf(db.get(), code);
        return attempt;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), 200);
    const bool writing = access == Access::Write;
    if (writing && sqlite3_db_readonly(db.get(), "main") == 1) {
        fault = Fault{"the file is read-only"};
        attempt.readOnly = true;
        return attempt;
    }
    // Exclusive locking keeps a second process off the file for as long as we hold it, so the in-memory
    // copy cannot go stale behind our back (and, set before the write-ahead log is first used, lets the
    // log do without a shared-memory file).
    if (writing && (!Exec(db.get(), "PRAGMA locking_mode = EXCLUSIVE", fault) ||
                    !Exec(db.get(), "BEGIN EXCLUSIVE", fault))) {
        return attempt;
    }
    if (!writing && !Exec(db.get(), "BEGIN", fault)) return attempt;
    std::vector<BadRow> bad;
    const bool loaded = QuickCheck(db.get(), fault) && (writing ? EnsureSchema(db.get(), fault) : true) &&
                        LoadEntries(db.get(), attempt.cache, bad, fault) &&
                        SetAside(db.get(), path, bad, !writing, fault) &&
                        (writing ? MendKeyIndex(db.get(), path, fault) : true);
    if (!loaded) return attempt;  // closing the connection rolls the transaction back
    if (!Exec(db.get(), "COMMIT", fault)) return attempt;
    if (!writing) {
        // Nothing is written to this store this run, so the connection has nothing more to do.
        attempt.readable = true;
        return attempt;
    }
    // Only a file found to be a store is switched to the write-ahead log, so one moved aside stays as it
    // was. A commit there with NORMAL sync is one append to the log, safe against crashes and kills;
    // Flush adds the sync that a power cut needs.
    Fault modeFault;
    if (!Exec(db.get(), "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", modeFault))
        Log::Warning("preferences: " + path + " stays in rollback-journal mode: " + modeFault.text);

    auto statements = std::make_unique<Statements>();
    statements->put =
        Prepare(db.get(), "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", fault);
    statements->remove = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", fault);
    statements->removeAll = Prepare(db.get(), "DELETE FROM prefs", fault);
    if (!statements->put || !statements->remove || !statements->removeAll) return attempt;
    attempt.statements = std::move(statements);
    attempt.db = std::move(db);
    return attempt;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, std::string* error) {
    // SQLite would take an empty name for a private temporary database.
    if (path.empty()) return Fail(path, "no file name given", error);
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) return Fail(path, "cannot create folder " + parent.string() + ": " + ec.message(), error);
    }

    // A store that cannot be written this run is still read, and the player plays on from its values.
    if (const std::string strange = StrangeSidecar(path); !strange.empty()) {
        if (!Exists(path)) return Fail(path, strange, error);
        return OpenUnwritable(path, Access::Immutable, strange + "; it is left alone", error);
    }
    Attempt attempt = TryOpen(path, Access::Write);
    if (attempt.readOnly) {
        auto store = OpenUnwritable(path, Access::Read, "the file is read-only", nullptr);
        if (!store) store = OpenUnwritable(path, Access::Immutable, "the file is read-only", error);
        return store;
    }
    if (!attempt.db && attempt.fault.damaged && !attempt.fault.busy) {
        if (auto rebuilt = Rebuild(path, attempt.fault.text)) return rebuilt;
    }
    if (!attempt.db) {
        if (attempt.fault.busy)
            return Fail(path, "in use by another process (" + attempt.fault.text + ")", error);
        if (!Exists(path)) return Fail(path, attempt.fault.text, error);
        // Only a file is ours to move: a folder or device named by mistake is left alone.
        std::error_code ec;
        if (!fs::is_regular_file(path, ec))
            return Fail(path, "not a regular file (" + attempt.fault.text + ")", error);
        std::string reason;
        const std::string aside = MoveAside(path, reason);
        if (aside.empty())
            return Fail(path, "not a valid store (" + attempt.fault.text + "); " + reason, error);
        Log::Error("preferences file " + path + " is not a valid store (" + attempt.fault.text +
                   "); moved it aside to " + aside + " and starting a fresh store");
        attempt = TryOpen(path, Access::Write);
        if (!attempt.db) return Fail(path, "fresh store failed: " + attempt.fault.text, error);
    }
    return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(
        path, std::move(attempt.db), std::move(attempt.statements), std::move(attempt.cache)));
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenUnwritable(const std::string& path, Access access,
                                                         const std::string& why, std::string* error) {
    Attempt attempt = TryOpen(path, access);
    if (!attempt.readable)
        return Fail(path, why + " and it cannot be read (" + attempt.fault.text + ")", error);
    Log::Warning("preferences: " + path + ": " + why + "; playing on from its " +
                 std::to_string(attempt.cache.Entries().size()) +
                 " entries, and progress made this run cannot be saved");
    auto store =
        std::unique_ptr<SqlitePrefs>(new SqlitePrefs(path, nullptr, nullptr, std::move(attempt.cache)));
    store->unwritable_ = why;
    store->ReportSaveFailure();
    return store;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Rebuild(const std::string& path, const std::string& fault) {
    const std::string rebuilt = path + ".rebuilt";
    const SalvageOutcome salvage = SalvageRows(path, rebuilt, kSchema);
    if (!salvage.built || salvage.rows == 0) {
        std::error_code ec;
        fs::remove(rebuilt, ec);
        return nullptr;  // nothing kept: the file is moved aside whole as any other invalid file
    }
    std::string reason;
    const std::string aside = MoveAside(path, reason);
    std::error_code ec;
    if (aside.empty() || (fs::rename(rebuilt, path, ec), ec)) {
        fs::remove(rebuilt, ec);
        return nullptr;
    }
    Attempt attempt = TryOpen(path, Access::Write);
    if (!attempt.db) return nullptr;
    Log::Error(
        "preferences file " + path + " is damaged (" + fault + "); kept the " + std::to_string(salvage.rows) +
        " entries that still read" +
        (salvage.lostRanges > 0 ? " (" + std::to_string(salvage.lostRanges) + " damaged runs lost)" : "") +
        " in a rebuilt store, and moved the damaged file aside to " + aside);
    return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(
        path, std::move(attempt.db), std::move(attempt.statements), std::move(attempt.cache)));
}

std::string SqlitePrefs::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the base-directory rules and are ignored.
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/pairlink/prefs.sqlite";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    const std::string base = home != nullptr && home[0] != '\0' ? std::string(home) + "/" : std::string();
    return base + ".local/share/pairlink/prefs.sqlite";
}

SqlitePrefs::SqlitePrefs(std::string path, DbHandle db, std::unique_ptr<Statements> statements,
                         MemoryPrefs cache)
    : CachedPrefs(std::move(cache)),
      path_(std::move(path)),
      db_(std::move(db)),
      statements_(std::move(statements)) {}

SqlitePrefs::~SqlitePrefs() = default;

bool SqlitePrefs::Commit(sqlite3_stmt* statement, std::string_view key) {
    if (batchFailed_) {
        // The batch is already lost as a whole; storing this set alone would store half of it.
        sqlite3_clear_bindings(statement);
        Log::Error("preferences: '" + std::string(key) + "' not written to " + path_ +
                   ": an earlier write of its batch failed");
        return false;
    }
    if (batchBegun_) RememberBefore(key);
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) return true;
    const std::string why = sqlite3_errmsg(db_.get());
    Log::Error("preferences: writing '" + std::string(key) + "' to " + path_ + " failed: " + why);
    ReportSaveFailure();
    if (batchBegun_) AbandonBatch(why);
    return false;
}

void SqlitePrefs::RememberBefore(std::string_view key) {
    for (const Before& entry : before_) {
        if (entry.key == key) return;
    }
    before_.push_back(Before{std::string(key), cache_.Find(key)});
}

void SqlitePrefs::AbandonBatch(const std::string& why) {
    // Some faults (a full disk, an I/O error) roll the transaction back by themselves.
    if (sqlite3_get_autocommit(db_.get()) == 0)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) {
        if (it->value)
            cache_.Put(it->key, *it->value);
        else
            cache_.DeleteKey(it->key);
    }
    ReportSaveFailure();
    Log::Error("preferences: a batch of " + std::to_string(before_.size()) + " entries was not written to " +
               path_ + " (" + why + "); none of it is stored");
    before_.clear();
    batchBegun_ = false;
    batchFailed_ = true;
}

void SqlitePrefs::BeginBatch() {
    before_.clear();
    batchFailed_ = false;
    if (!db_) return;
    // IMMEDIATE takes the write lock now, so that the commit cannot find the file taken meanwhile.
    const int code = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    batchBegun_ = code == SQLITE_OK;
    if (!batchBegun_) {
        // Nothing is lost by this: the batch's sets are each committed on their own.
        Log::Error("preferences: cannot begin a batch in " + path_ + ": " + sqlite3_errmsg(db_.get()) +
                   "; its entries are written one by one");
    }
}

void SqlitePrefs::EndBatch() {
    if (batchBegun_) {
        if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            before_.clear();
            batchBegun_ = false;
        } else {
            AbandonBatch(sqlite3_errmsg(db_.get()));
        }
    }
    batchFailed_ = false;
    before_.clear();
}

namespace {

// The bound texts live until the statement is stepped and its bindings cleared, so SQLite need not copy.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

bool SqlitePrefs::WriteEntry(std::string_view key, const char* type, int value) {
    sqlite3_stmt* put = statements_->put.get();
    BindText(put, 1, key);
    BindText(put, 2, type);
    sqlite3_bind_int64(put, 3, value);
    return Commit(put, key);
}

bool SqlitePrefs::WriteEntry(std::string_view key, const char* type, double value) {
    sqlite3_stmt* put = statements_->put.get();
    BindText(put, 1, key);
    BindText(put, 2, type);
    sqlite3_bind_double(put, 3, value);
    return Commit(put, key);
}

bool SqlitePrefs::WriteEntry(std::string_view key, const char* type, std::string_view value) {
    sqlite3_stmt* put = statements_->put.get();
    BindText(put, 1, key);
    BindText(put, 2, type);
    BindText(put, 3, value);
    return Commit(put, key);
}

// A store that cannot be written this run keeps the run's changes in its copy alone, so the game reads
// back what it set; the file keeps what it held.
void SqlitePrefs::SetInt(std::string_view key, int value) {
    if (!db_ || WriteEntry(key, kTypeInt, value)) cache_.SetInt(key, value);
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
    if (!db_ || WriteEntry(key, kTypeFloat, static_cast<double>(value))) cache_.SetFloat(key, value);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    if (!db_ || WriteEntry(key, kTypeString, value)) cache_.SetString(key, value);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    if (!db_) {
        cache_.DeleteKey(key);
        return;
    }
    sqlite3_stmt* remove = statements_->remove.get();
    BindText(remove, 1, key);
    if (Commit(remove, key)) cache_.DeleteKey(key);
}

void SqlitePrefs::DeleteAll() {
    if (!db_) {
        cache_.DeleteAll();
        return;
    }
    if (batchBegun_) {
        for (const PrefsEntry& entry : cache_.Entries()) RememberBefore(entry.key);
    }
    if (Commit(statements_->removeAll.get(), "(all keys)")) cache_.DeleteAll();
}

void SqlitePrefs::Flush() {
    if (!db_) return;
    // TRUNCATE: the log is synced, copied into the file, the file synced and the log emptied.
    const int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK)
        Log::Error("preferences: saving " + path_ + " to the device failed: " + sqlite3_errmsg(db_.get()));
}

}  // namespace engine
