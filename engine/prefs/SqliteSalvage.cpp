#include "engine/prefs/SqliteSalvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>

namespace engine {
namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr sqlite3_int64 kLowest = std::numeric_limits<sqlite3_int64>::min();
constexpr sqlite3_int64 kHighest = std::numeric_limits<sqlite3_int64>::max();

// `from + step` (step >= 0), held at the highest rowid.
sqlite3_int64 Plus(sqlite3_int64 from, sqlite3_int64 step) {
    return from > 0 && step > kHighest - from ? kHighest : from + step;
}

// The rowid halfway between `low` and `high` (low < high), without overflow.
sqlite3_int64 Halfway(sqlite3_int64 low, sqlite3_int64 high) {
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    return static_cast<sqlite3_int64>(static_cast<std::uint64_t>(low) + span / 2);
}

bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT;
}

// How a run of reading ended: at the table's end, at damage, or at a fault that is not damage.
enum class Run { Ended, Damaged, Failed };

class Salvager {
public:
    Salvager(sqlite3* from, sqlite3* into) : from_(from), into_(into) {}

    bool Prepare() {
        return sqlite3_prepare_v2(from_,
                                  "SELECT rowid, key, type, value FROM prefs NOT INDEXED WHERE rowid >= ?1 "
                                  "ORDER BY rowid",
                                  -1, &read_, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(into_,
                                  "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                  &write_, nullptr) == SQLITE_OK;
    }
    ~Salvager() {
        sqlite3_finalize(read_);
        sqlite3_finalize(write_);
    }
    Salvager(const Salvager&) = delete;
    Salvager& operator=(const Salvager&) = delete;

    // Reads from `from` on; sets `next` past the last row read.
    Run CopyFrom(sqlite3_int64 from, sqlite3_int64& next, long& rows) {
        sqlite3_reset(read_);
        sqlite3_bind_int64(read_, 1, from);
        int code;
        while ((code = sqlite3_step(read_)) == SQLITE_ROW) {
            const sqlite3_int64 rowid = sqlite3_column_int64(read_, 0);
            for (int column = 1; column <= 3; ++column)
                sqlite3_bind_value(write_, column, sqlite3_column_value(read_, column));
            const int written = sqlite3_step(write_);
            sqlite3_reset(write_);
            sqlite3_clear_bindings(write_);
            if (written != SQLITE_DONE) return Run::Failed;
            ++rows;
            if (rowid == kHighest) return Run::Ended;
            next = rowid + 1;
        }
        if (code == SQLITE_DONE) return Run::Ended;
        return IsDamage(code) ? Run::Damaged : Run::Failed;
    }

    // Whether a read that starts at `from` gets its first row (or the end) without meeting damage.
    bool Readable(sqlite3_int64 from) {
        sqlite3_reset(read_);
        sqlite3_bind_int64(read_, 1, from);
        const int code = sqlite3_step(read_);
        sqlite3_reset(read_);
        return code == SQLITE_ROW || code == SQLITE_DONE;
    }

    // The lowest rowid above `stuck` (which cannot be read from) where reading works again: steps of
    // doubling size find a readable start, then halving narrows it down to the first one. False when
    // nothing past `stuck` reads.
    bool SkipDamage(sqlite3_int64 stuck, sqlite3_int64& resume) {
        sqlite3_int64 bad = stuck;
        sqlite3_int64 step = 1;
        sqlite3_int64 good = Plus(bad, step);
        while (!Readable(good)) {
            if (good == kHighest) return false;
            bad = good;
            step = step > kHighest / 2 ? kHighest : step * 2;
            good = Plus(bad, step);
        }
        for (sqlite3_int64 middle = Halfway(bad, good); middle != bad; middle = Halfway(bad, good))
            (Readable(middle) ? good : bad) = middle;
        resume = good;
        return true;
    }

private:
    sqlite3* from_;
    sqlite3* into_;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
};

}  // namespace

std::string UriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

SalvageOutcome SalvageRows(const std::string& damaged, const std::string& rebuilt, const char* schema) {
    SalvageOutcome outcome;
    std::error_code ec;
    std::filesystem::remove(rebuilt, ec);  // a leftover of an earlier try that did not finish
    std::filesystem::remove(rebuilt + "-journal", ec);

    sqlite3* raw = nullptr;
    // The damaged file is only read; no checkpoint or journal replay may write into it. Without a log
    // holding commits of its own, nothing beside it is opened or made either.
    const bool log = std::filesystem::file_size(damaged + "-wal", ec) > 0 && !ec;
    const std::string name = log ? damaged : "file:" + UriPath(damaged) + "?immutable=1";
    const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db from(raw);
    if (opened != SQLITE_OK) {
        outcome.fault = sqlite3_errstr(opened);
        return outcome;
    }
    raw = nullptr;
    const int created =
        sqlite3_open_v2(rebuilt.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db into(raw);
    if (created != SQLITE_OK || sqlite3_exec(into.get(), schema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(into.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        outcome.fault = "cannot create " + rebuilt + ": " + sqlite3_errmsg(into.get());
        return outcome;
    }
    {
        Salvager salvager(from.get(), into.get());
        if (!salvager.Prepare()) {
            outcome.fault = sqlite3_errmsg(from.get());
            into.reset();
            std::filesystem::remove(rebuilt, ec);
            return outcome;
        }
        sqlite3_int64 next = kLowest;
        for (;;) {
            const Run run = salvager.CopyFrom(next, next, outcome.rows);
            if (run == Run::Ended) break;
            if (run == Run::Failed) {
                outcome.fault = std::string("reading stopped: ") + sqlite3_errmsg(from.get());
                into.reset();
                std::filesystem::remove(rebuilt, ec);
                return outcome;
            }
            ++outcome.lostRanges;
            if (!salvager.SkipDamage(next, next)) break;
        }
    }
    if (sqlite3_exec(into.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        outcome.fault = "cannot write " + rebuilt + ": " + sqlite3_errmsg(into.get());
        into.reset();
        std::filesystem::remove(rebuilt, ec);
        return outcome;
    }
    outcome.built = true;
    return outcome;
}

}  // namespace engine
