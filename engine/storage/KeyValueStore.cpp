#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Kinds as stored in the `kind` column; never renumber.
enum StoredKind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// A file opened only to be read waits this long per statement for a launch
// that holds it. A writable one is this store's alone once open, so a commit
// (on the frame) never waits.
constexpr int kBusyTimeoutMs = 100;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// Steps a statement until done, then resets it for reuse. Returns the final
// result code (SQLITE_DONE on success).
int RunToEnd(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

// One-off statement without results; returns a SQLite result code.
int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Bytes are bound as a blob so any key or text (quotes, NUL, non-UTF-8) is
// stored exactly. An empty view must still be a zero-length blob, not NULL.
int BindBytes(sqlite3_stmt* s, int index, std::string_view bytes) {
    if (bytes.empty()) return sqlite3_bind_zeroblob(s, index, 0);
    return sqlite3_bind_blob64(s, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* s, int column) {
    const void* data = sqlite3_column_blob(s, column);
    int size = sqlite3_column_bytes(s, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        std::string detail = sqlite3_errmsg(db);
        if (!detail.empty() && detail != text) text += ": " + detail;
    }
    return text;
}

// The first column of the first row of a query, as text; nullopt on error
// (the result code goes to `rc`).
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& rc) {
    Statement s = Prepare(db, sql);
    if (!s) {
        rc = sqlite3_errcode(db);
        return std::nullopt;
    }
    rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        rc = SQLITE_OK;
        return ColumnBytes(s.get(), 0);
    }
    if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
        return std::string();
    }
    return std::nullopt;
}

struct Row {
    std::string key;
    int kind = kKindInt;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

// Reads the whole table; false (with `error` set) when it cannot be read.
bool ReadRows(sqlite3* db, std::vector<Row>& rows, std::string& error) {
    Statement s = Prepare(db, "SELECT key, kind, value FROM kv");
    if (!s) {
        error = ErrorText(db, sqlite3_errcode(db));
        return false;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        Row row;
        row.key = ColumnBytes(s.get(), 0);
        row.kind = sqlite3_column_int(s.get(), 1);
        switch (row.kind) {
            case kKindInt: {
                sqlite3_int64 v = sqlite3_column_int64(s.get(), 2);
                if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
                if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
                row.intValue = static_cast<int>(v);
                break;
            }
            case kKindFloat:
                // SQLite keeps NaN as NULL.
                row.floatValue = sqlite3_column_type(s.get(), 2) == SQLITE_NULL
                                     ? std::numeric_limits<float>::quiet_NaN()
                                     : static_cast<float>(sqlite3_column_double(s.get(), 2));
                break;
            case kKindString: row.text = ColumnBytes(s.get(), 2); break;
            default: ++skipped; continue;
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        error = ErrorText(db, rc);
        return false;
    }
    if (skipped > 0) {
        Log::Warning("Progress store: skipped " + std::to_string(skipped) + " value(s) of an unknown kind");
    }
    return true;
}

// What a first look at the file found.
enum class Verdict {
    Fresh,         // empty database: create the table
    Current,       // our layout, this version
    Older,         // our file from an older version: migrate
    Newer,         // written by a newer version: read only
    NotWritable,   // our file, but the file refuses writes
    Damaged,       // not a database, corrupt, or someone else's layout
    Unusable,      // cannot be opened here (folder not writable, locked, ...)
};

struct Probe {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    int code = SQLITE_OK;  // SQLite result code of the failure, if any
    int version = 0;
    Database db;
    std::string writeProblem;  // NotWritable: why, as the player is told
    bool mayBeOlder = false;   // read without the latest commits in the WAL
};

// SQLite's multi-line integrity report as one line, without its banner.
std::string OneLine(const std::string& report) {
    std::string line;
    size_t start = 0;
    while (start <= report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string part = report.substr(start, end - start);
        if (!part.empty() && part.rfind("*** in database", 0) != 0) line += (line.empty() ? "" : "; ") + part;
        start = end + 1;
    }
    return line;
}

bool HasOurLayout(sqlite3* db) {
    Statement s = Prepare(db, "PRAGMA table_info(kv)");
    if (!s) return false;
    const char* expected[] = {"key", "kind", "value"};
    int count = 0;
    bool keyIsPrimary = false;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        if (count >= 3) return false;
        std::string name = ColumnBytes(s.get(), 1);
        if (name != expected[count]) return false;
        if (count == 0) keyIsPrimary = sqlite3_column_int(s.get(), 5) == 1;
        ++count;
    }
    return count == 3 && keyIsPrimary;
}

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Another launch setting up the same file holds it only briefly; opening
// waits this long in all before it gives up and keeps values in memory.
constexpr auto kSetUpPatience = std::chrono::seconds(3);

// Repeats `attempt` (returning a SQLite result code) while the file is busy,
// within the set-up patience. The pause between tries is random: launches
// that started together and keep trying in step would keep each other out.
template <class Attempt>
int WhileBusy(Attempt attempt) {
    auto deadline = std::chrono::steady_clock::now() + kSetUpPatience;
    std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<int> pauseMicroseconds(1000, 10000);
    for (;;) {
        int rc = attempt();
        if (!IsBusyCode(rc) || std::chrono::steady_clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
    }
}

enum class OpenMode {
    Write,      // read-write, created when missing
    Read,       // read-only
    Immutable,  // read-only without the WAL's side files (read-only folder)
};

std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char ch : path) {
        if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            uri += hex[ch >> 4];
            uri += hex[ch & 15];
        }
    }
    return uri + "?immutable=1";
}

bool IsAccessCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Opens the file and decides what it is without writing to it: the probe
// connection is query-only and does not checkpoint on close.
Probe ProbeWith(const std::string& path, OpenMode mode) {
    Probe probe;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        probe.reason = "the path exists and is not a regular file";
        return probe;
    }

    sqlite3* raw = nullptr;
    int rc = mode == OpenMode::Write
                 ? sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
             : mode == OpenMode::Read
                 ? sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr)
                 : sqlite3_open_v2(FileUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    probe.db.reset(raw);
    probe.code = rc;
    if (rc != SQLITE_OK) {
        probe.verdict = exists ? Verdict::Damaged : Verdict::Unusable;
        probe.reason = (exists ? "the file cannot be opened: " : "the file cannot be created: ") +
                       ErrorText(probe.db.get(), rc);
        probe.db.reset();
        return probe;
    }
    sqlite3* db = probe.db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Set before the first read and held until the store closes: with the
    // file's lock ours alone, SQLite keeps the WAL index in memory instead of
    // in a mapped -shm file, whose pages may have no room behind them on a
    // nearly full disk (the first write into one kills the process with
    // SIGBUS). No other process can read or write the file meanwhile. A file
    // that opened read-only cannot take the lock and is read as before.
    const bool exclusive = mode == OpenMode::Write && sqlite3_db_readonly(db, "main") == 0;
    if (exclusive) Execute(db, "PRAGMA locking_mode=EXCLUSIVE");
    // Such a connection keeps even the shared lock it took on the way, so it
    // must not wait for the file while holding it (two launches would wait for
    // each other): a busy file is tried again with a fresh connection instead.
    sqlite3_busy_timeout(db, exclusive ? 0 : kBusyTimeoutMs);

    auto fail = [&](int code, const std::string& what) {
        probe.code = code;
        probe.verdict = IsDamageCode(code) ? Verdict::Damaged : Verdict::Unusable;
        probe.reason = what + ErrorText(db, code);
        return std::move(probe);
    };

    // One read transaction: every answer below comes from the same state of
    // the file, even while another launch is setting it up.
    struct ReadTransaction {
        sqlite3* db;
        ~ReadTransaction() {
            if (!sqlite3_get_autocommit(db)) Execute(db, "COMMIT");
        }
    } readTransaction{db};
    // The exclusive lock at once: a shared one would be held for good, and two
    // launches holding one each could never take the file.
    rc = Execute(db, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN");
    if (rc != SQLITE_OK) return fail(rc, "the file cannot be locked: ");
    Execute(db, "PRAGMA query_only=ON");  // after the lock, which it would refuse
    std::optional<std::string> check = QueryText(db, "PRAGMA quick_check", rc);
    if (!check) return fail(rc, "the integrity check failed: ");
    if (*check != "ok") {
        probe.verdict = Verdict::Damaged;
        probe.reason = "the integrity check reports: " + OneLine(*check);
        return probe;
    }
    std::optional<std::string> version = QueryText(db, "PRAGMA user_version", rc);
    if (!version) return fail(rc, "the schema version cannot be read: ");
    probe.version = std::atoi(version->c_str());
    std::optional<std::string> tables =
        QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", rc);
    if (!tables) return fail(rc, "the schema cannot be read: ");
    bool empty = std::atoi(tables->c_str()) == 0;

    if (probe.version == 0) {
        if (!empty) {
            probe.verdict = Verdict::Damaged;
            probe.reason = "it holds tables of another program";
            return probe;
        }
        probe.verdict = Verdict::Fresh;
    } else if (probe.version < 0) {
        probe.verdict = Verdict::Damaged;
        probe.reason = "unknown schema version " + std::to_string(probe.version);
        return probe;
    } else if (probe.version > KeyValueStore::kSchemaVersion) {
        probe.verdict = Verdict::Newer;
        return probe;
    } else {
        // Every version so far used the same table; a later one that changes
        // it checks the older layouts here.
        if (!HasOurLayout(db)) {
            probe.verdict = Verdict::Damaged;
            probe.reason = "its table layout is not the store's";
            return probe;
        }
        probe.verdict = probe.version < KeyValueStore::kSchemaVersion ? Verdict::Older : Verdict::Current;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        if (probe.verdict == Verdict::Fresh) {
            probe.verdict = Verdict::Unusable;
            probe.reason = "the file is not writable";
        } else {
            probe.verdict = Verdict::NotWritable;
        }
    }
    return probe;
}

bool IsDiskCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

Probe ProbeFile(const std::string& path) {
    Probe probe;
    WhileBusy([&] {
        probe = ProbeWith(path, OpenMode::Write);
        // A busy try lets go of the file before the pause: the locks it took on
        // the way would keep the other launch out meanwhile.
        if (IsBusyCode(probe.code)) probe.db.reset();
        return probe.code;
    });
    // A file that is not writable, or whose folder or medium refuses writes,
    // can still be read; in WAL mode that needs the side files, which an
    // immutable open does without. (A full disk opens as usual: only its
    // saves fail, and are retried.)
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    if (probe.verdict != Verdict::Unusable || !exists) return probe;
    if (!IsAccessCode(probe.code) && !IsDiskCode(probe.code)) return probe;
    probe.db.reset();  // its lock would keep the next looks out
    for (OpenMode mode : {OpenMode::Read, OpenMode::Immutable}) {
        Probe again = ProbeWith(path, mode);
        if (again.verdict == Verdict::Unusable) continue;
        if (again.verdict == Verdict::Fresh) break;  // nothing to read
        if (again.verdict != Verdict::Damaged) {
            again.writeProblem = IsDiskCode(probe.code) ? "the disk refuses writes (" + ErrorText(nullptr, probe.code) + ")"
                                                        : "the file is not writable";
            // Without the WAL index the latest commits in the WAL are not seen.
            auto walSize = fs::file_size(path + "-wal", ec);
            again.mayBeOlder = mode == OpenMode::Immutable && !ec && walSize > 0;
        }
        return again;
    }
    return probe;
}

// Upgrades a file of an older version to the current one, one version at a
// time, inside the caller's transaction. Version 1 is the first layout, so
// there is nothing to do yet; a version 2 adds `case 1:` here.
bool MigrateFrom(sqlite3* /*db*/, int version) {
    while (version < KeyValueStore::kSchemaVersion) {
        switch (version) {
            default: return false;
        }
        ++version;
    }
    return true;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves a damaged file (and its journal files) out of the way so that a fresh
// one can be created; the old one is kept for inspection.
bool MoveAside(const std::string& path, const std::string& reason) {
    std::string base = path + ".damaged-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    for (int counter = 1; fs::exists(fs::symlink_status(aside, ec)); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Progress file '" + LogSafe(path) + "' is damaged and could not be moved to '" + LogSafe(aside) +
                   "' (" + ec.message() + "); progress is kept in memory only. Damage: " + LogSafe(reason));
        return false;
    }
    // A stale journal next to a new file would be replayed into it.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    Log::Error("Progress file '" + LogSafe(path) + "' is damaged; moved it to '" + LogSafe(aside) +
               "' and started a fresh one. Damage: " + LogSafe(reason));
    return true;
}

// Copies what the write-ahead log holds into the file and empties the log, so
// the log never grows past one commit (SQLite's own fold waits for about 4 MB,
// more than a small disk has). Returns a SQLite result code; on failure, say a
// full disk, the log keeps every commit and is folded after the next one.
int FoldBack(sqlite3* db) {
    return sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace

struct KeyValueStore::Connection {
    Database db;  // declared first: statements are finalized before it closes
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

namespace {

// Turns a probed file into a writable one (journal, table, upgrade); on
// failure returns false and sets `error`. Another launch may be setting up the
// same file at this moment: the first look is judged again under the write
// lock, and a busy file is waited for a while before giving up.
bool SetUpWritable(Probe& probe, std::string& error) {
    sqlite3* db = probe.db.get();
    Execute(db, "PRAGMA query_only=OFF");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    int rc = SQLITE_OK;
    // WAL keeps a killed process from tearing a commit; FULL syncs each commit
    // so it also survives power loss. Commits only happen when something
    // changed, so the sync is rare.
    std::optional<std::string> mode;
    rc = WhileBusy([&] {
        int code = SQLITE_OK;
        mode = QueryText(db, "PRAGMA journal_mode=WAL", code);
        return code;
    });
    if (!mode) {
        error = "the journal cannot be set up: " + ErrorText(db, rc);
        return false;
    }
    if (*mode != "wal") {
        Log::Warning("Progress store: the file system does not support a write-ahead log for '" +
                     LogSafe(sqlite3_db_filename(db, "main")) + "'; using a " + LogSafe(*mode) + " journal");
    }
    Execute(db, "PRAGMA synchronous=FULL");
    if (probe.verdict == Verdict::Current) return true;

    rc = WhileBusy([&] { return Execute(db, "BEGIN IMMEDIATE"); });
    bool ok = rc == SQLITE_OK;
    std::string what = "the table cannot be created: ";
    if (ok) {
        // Judged again under the lock: another launch may have created or
        // upgraded the file since the first look.
        std::optional<std::string> version = QueryText(db, "PRAGMA user_version", rc);
        std::optional<std::string> tables =
            version ? QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", rc)
                    : std::nullopt;
        ok = version && tables;
        int now = ok ? std::atoi(version->c_str()) : 0;
        if (!ok) {
            what = "the file cannot be read: ";
        } else if (now == 0 && std::atoi(tables->c_str()) != 0) {
            what = "another program created tables in it";
            rc = SQLITE_OK;
            ok = false;
        } else if (now > KeyValueStore::kSchemaVersion) {
            what = "a newer version of the game took it over";
            rc = SQLITE_OK;
            ok = false;
        } else if (now == 0) {
            rc = Execute(db, "CREATE TABLE IF NOT EXISTS kv(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                             "value) WITHOUT ROWID");
            ok = rc == SQLITE_OK;
        } else if (now < KeyValueStore::kSchemaVersion) {
            what = "the file cannot be upgraded from version " + std::to_string(now) + ": ";
            ok = MigrateFrom(db, now);
            if (!ok) rc = sqlite3_errcode(db);
        }
        if (ok && now != KeyValueStore::kSchemaVersion) {
            std::string setVersion = "PRAGMA user_version=" + std::to_string(KeyValueStore::kSchemaVersion);
            rc = Execute(db, setVersion.c_str());
            ok = rc == SQLITE_OK;
        }
        if (ok) {
            rc = Execute(db, "COMMIT");
            ok = rc == SQLITE_OK;
        }
    }
    if (!ok) {
        error = what + (rc != SQLITE_OK ? ErrorText(db, rc) : std::string());
        if (!sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& filePath) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->path_ = filePath;
    const std::string memoryOnly = "; progress is kept in memory only and will not be saved";
    if (filePath.empty()) {
        Log::Error("Progress store: no file path given" + memoryOnly);
        return store;
    }
    std::error_code ec;
    fs::path parent = fs::path(filePath).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            Log::Error("Progress store: cannot create the folder '" + LogSafe(parent.string()) + "' for '" +
                       LogSafe(filePath) + "': " + ec.message() + memoryOnly);
            return store;
        }
    }

    auto loadReadOnly = [&](Probe& probe) {
        store->readOnly_ = true;
        std::vector<Row> rows;
        std::string error;
        if (ReadRows(probe.db.get(), rows, error)) {
            for (Row& row : rows) {
                if (row.kind == kKindInt) store->values_[std::move(row.key)] = row.intValue;
                else if (row.kind == kKindFloat) store->values_[std::move(row.key)] = row.floatValue;
                else store->values_[std::move(row.key)] = std::move(row.text);
            }
        } else {
            Log::Error("Progress store: the values in '" + LogSafe(filePath) + "' cannot be read: " + error);
        }
        probe.db.reset();
    };

    Probe probe = ProbeFile(filePath);
    if (probe.verdict == Verdict::Damaged) {
        probe.db.reset();
        if (!MoveAside(filePath, probe.reason)) return store;
        probe = ProbeFile(filePath);
    }
    switch (probe.verdict) {
        case Verdict::Damaged:
        case Verdict::Unusable:
            Log::Error("Progress store: cannot use '" + LogSafe(filePath) + "': " + LogSafe(probe.reason) + memoryOnly);
            return store;
        case Verdict::Newer:
            Log::Warning("Progress file '" + LogSafe(filePath) + "' was written by a newer version of the game (schema " +
                         std::to_string(probe.version) + ", this build knows " + std::to_string(kSchemaVersion) +
                         "); it is opened read-only and changes made now are kept in memory only");
            loadReadOnly(probe);
            return store;
        case Verdict::NotWritable:
            Log::Error("Progress file '" + LogSafe(filePath) + "' " +
                       (probe.writeProblem.empty() ? "is not writable" : "cannot be saved: " + probe.writeProblem) +
                       (probe.mayBeOlder ? "; the progress shown may be older than the last save (its write-ahead "
                                           "log cannot be read here)"
                                         : "") +
                       memoryOnly);
            loadReadOnly(probe);
            return store;
        case Verdict::Fresh:
        case Verdict::Current:
        case Verdict::Older: break;
    }

    std::string error;
    if (!SetUpWritable(probe, error)) {
        Log::Error("Progress store: cannot write '" + LogSafe(filePath) + "': " + LogSafe(error) + memoryOnly);
        if (probe.verdict != Verdict::Fresh) loadReadOnly(probe);
        return store;
    }
    auto connection = std::make_unique<Connection>();
    sqlite3* db = probe.db.get();
    connection->begin = Prepare(db, "BEGIN IMMEDIATE");
    connection->commit = Prepare(db, "COMMIT");
    connection->rollback = Prepare(db, "ROLLBACK");
    connection->upsert = Prepare(db,
                                 "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    connection->remove = Prepare(db, "DELETE FROM kv WHERE key = ?1");
    connection->removeAll = Prepare(db, "DELETE FROM kv");
    std::vector<Row> rows;
    bool prepared = connection->begin && connection->commit && connection->rollback && connection->upsert &&
                    connection->remove && connection->removeAll;
    if (!prepared || !ReadRows(db, rows, error)) {
        if (prepared) error = "the values cannot be read: " + error;
        else error = "statements cannot be prepared: " + ErrorText(db, sqlite3_errcode(db));
        Log::Error("Progress store: cannot use '" + LogSafe(filePath) + "': " + LogSafe(error) + memoryOnly);
        return store;
    }
    for (Row& row : rows) {
        if (row.kind == kKindInt) store->values_[std::move(row.key)] = row.intValue;
        else if (row.kind == kKindFloat) store->values_[std::move(row.key)] = row.floatValue;
        else store->values_[std::move(row.key)] = std::move(row.text);
    }
    // A long log left by an earlier launch is folded back now: on a full disk
    // it may be what stops every save.
    FoldBack(db);
    sqlite3_busy_timeout(db, 0);
    connection->db = std::move(probe.db);
    store->connection_ = std::move(connection);
    return store;
}

bool KeyValueStore::IsPersistent() const { return connection_ != nullptr; }

bool KeyValueStore::Close() {
    const bool saved = Commit() && connection_ != nullptr;
    connection_.reset();
    return saved;
}

KeyValueStore::Kind KeyValueStore::KindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Absent;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::String;
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void KeyValueStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Games write the same values over and over; an unchanged value costs
        // no commit. Floats compare by bits so NaN and -0 still count.
        bool same = false;
        if (const float* old = std::get_if<float>(&it->second); old && std::holds_alternative<float>(value)) {
            float next = std::get<float>(value);
            same = std::memcmp(old, &next, sizeof next) == 0;
        } else {
            same = it->second == value;
        }
        if (same) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    MarkDirty(key);
}

void KeyValueStore::MarkDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkDirty(key);
}

void KeyValueStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool KeyValueStore::Commit() {
    if (dirty_.empty() && !clearAll_) return true;
    if (!connection_) {
        // A store in memory by design has nothing to save; one that fell back
        // to memory says its changes are not saved.
        if (!path_.empty()) return false;
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (!WriteChanges()) return false;
    dirty_.clear();
    clearAll_ = false;
    if (!loggedFailures_.empty()) {
        Log::Info("Progress store: saving to '" + LogSafe(path_) + "' works again");
        loggedFailures_.clear();
    }
    return true;
}

bool KeyValueStore::WriteChanges() {
    sqlite3* db = connection_->db.get();
    const char* step = nullptr;
    std::string message;
    int rc = WriteOnce(step, message);
    if (IsDiskCode(rc)) {
        // A log that could not be folded back after an earlier commit may be
        // what fills the disk: folding it now frees that room.
        if (FoldBack(db) == SQLITE_OK) rc = WriteOnce(step, message);
    }
    if (rc == SQLITE_DONE) {
        int fold = FoldBack(db);
        if (fold == SQLITE_OK) loggedFoldFailures_.clear();
        else if (loggedFoldFailures_.insert(fold).second) {
            Log::Warning("Progress store: the write-ahead log of '" + LogSafe(path_) +
                         "' cannot be folded back into the file yet (" + ErrorText(db, fold) +
                         "); the save is kept in the log");
        }
        return true;
    }
    // One error per kind of failure: a full disk must not log every frame.
    if (loggedFailures_.insert(rc).second) {
        Log::Error("Progress store: cannot save to '" + LogSafe(path_) + "' (could not " + step + ": " + message +
                   "); the changes are kept in memory and retried");
    }
    return false;
}

int KeyValueStore::WriteOnce(const char*& step, std::string& message) {
    Connection& c = *connection_;
    sqlite3* db = c.db.get();
    step = "start the transaction";
    int rc = RunToEnd(c.begin.get());
    bool inTransaction = rc == SQLITE_DONE;
    if (inTransaction && clearAll_) {
        step = "delete all values";
        rc = RunToEnd(c.removeAll.get());
    }
    for (auto it = dirty_.begin(); rc == SQLITE_DONE && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        if (found == values_.end()) {
            step = "delete a value";
            BindBytes(c.remove.get(), 1, key);
            rc = RunToEnd(c.remove.get());
            continue;
        }
        step = "write a value";
        sqlite3_stmt* s = c.upsert.get();
        BindBytes(s, 1, key);
        const Value& value = found->second;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 2, kKindInt);
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(s, 2, kKindFloat);
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            sqlite3_bind_int(s, 2, kKindString);
            BindBytes(s, 3, std::get<std::string>(value));
        }
        rc = RunToEnd(s);
    }
    if (rc == SQLITE_DONE) {
        step = "commit";
        rc = RunToEnd(c.commit.get());
        if (rc == SQLITE_DONE) return rc;
    }
    message = ErrorText(db, rc);
    if (inTransaction && !sqlite3_get_autocommit(db)) RunToEnd(c.rollback.get());
    return rc;
}

}  // namespace engine
