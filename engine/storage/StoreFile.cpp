#include "engine/storage/internal/StoreFile.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/storage/KeyValueStore.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = KeyValueStore::kSchemaVersion;

// A file opened only to be read waits this long per statement for a launch
// that holds it. A writable one is this store's alone once open, so a commit
// (on the frame) never waits.
constexpr int kBusyTimeoutMs = 100;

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

int OpenConnection(const std::string& path, OpenMode mode, sqlite3*& raw) {
    switch (mode) {
        case OpenMode::Write:
            return sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        case OpenMode::Read: return sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        case OpenMode::Immutable: break;
    }
    return sqlite3_open_v2(FileUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

// Settings of a connection that only looks; true when it holds the file's
// lock for good.
bool ConfigureLook(sqlite3* db, OpenMode mode) {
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
    return exclusive;
}

void Fail(StoreFile& file, int code, const std::string& what) {
    file.code = code;
    file.verdict = IsDamageCode(code) ? Verdict::Damaged : Verdict::Unusable;
    file.reason = what + ErrorText(file.db.get(), code);
}

void Damaged(StoreFile& file, std::string reason) {
    file.verdict = Verdict::Damaged;
    file.reason = std::move(reason);
}

// Decides from the integrity check, the schema version and the tables what
// the open file is.
void Judge(StoreFile& file) {
    sqlite3* db = file.db.get();
    int rc = SQLITE_OK;
    std::optional<std::string> check = QueryText(db, "PRAGMA quick_check", rc);
    if (!check) return Fail(file, rc, "the integrity check failed: ");
    if (*check != "ok") return Damaged(file, "the integrity check reports: " + OneLine(*check));
    std::optional<std::string> version = QueryText(db, "PRAGMA user_version", rc);
    if (!version) return Fail(file, rc, "the schema version cannot be read: ");
    file.version = std::atoi(version->c_str());
    std::optional<std::string> tables =
        QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", rc);
    if (!tables) return Fail(file, rc, "the schema cannot be read: ");
    bool empty = std::atoi(tables->c_str()) == 0;

    if (file.version == 0) {
        if (!empty) return Damaged(file, "it holds tables of another program");
        file.verdict = Verdict::Fresh;
    } else if (file.version < 0) {
        return Damaged(file, "unknown schema version " + std::to_string(file.version));
    } else if (file.version > kSchemaVersion) {
        file.verdict = Verdict::Newer;
        return;
    } else {
        // Every version so far used the same table; a later one that changes
        // it checks the older layouts here.
        if (!HasOurLayout(db)) return Damaged(file, "its table layout is not the store's");
        file.verdict = file.version < kSchemaVersion ? Verdict::Older : Verdict::Current;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        if (file.verdict == Verdict::Fresh) {
            file.verdict = Verdict::Unusable;
            file.reason = "the file is not writable";
        } else {
            file.verdict = Verdict::NotWritable;
        }
    }
}

// Opens the file and decides what it is without writing to it: the look's
// connection is query-only and does not checkpoint on close.
StoreFile LookWith(const std::string& path, OpenMode mode) {
    StoreFile file;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        file.reason = "the path exists and is not a regular file";
        return file;
    }

    sqlite3* raw = nullptr;
    int rc = OpenConnection(path, mode, raw);
    file.db.reset(raw);
    file.code = rc;
    if (rc != SQLITE_OK) {
        file.verdict = exists ? Verdict::Damaged : Verdict::Unusable;
        file.reason = (exists ? "the file cannot be opened: " : "the file cannot be created: ") +
                      ErrorText(file.db.get(), rc);
        file.db.reset();
        return file;
    }
    sqlite3* db = file.db.get();
    const bool exclusive = ConfigureLook(db, mode);
    // On an empty file the lock's transaction writes SQLite's first page as
    // it ends: that is the start of the set-up, synced once before the first
    // commit (SetUpFresh). A file with bytes in it keeps its syncs: a journal left
    // by a cut commit is rolled back by the first read below.
    std::error_code sizeError;
    if (exclusive && (!exists || fs::file_size(path, sizeError) == 0)) Execute(db, "PRAGMA synchronous=OFF");

    // One read transaction: every answer comes from the same state of the
    // file, even while another launch is setting it up.
    struct ReadTransaction {
        sqlite3* db;
        ~ReadTransaction() {
            if (!sqlite3_get_autocommit(db)) Execute(db, "COMMIT");
        }
    } readTransaction{db};
    // The exclusive lock at once: a shared one would be held for good, and two
    // launches holding one each could never take the file.
    rc = Execute(db, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN");
    if (rc != SQLITE_OK) {
        Fail(file, rc, "the file cannot be locked: ");
        return file;
    }
    Execute(db, "PRAGMA query_only=ON");  // after the lock, which it would refuse
    Judge(file);
    return file;
}

// Upgrades a file of an older version to the current one, one version at a
// time, inside the caller's transaction. Version 1 is the first layout, so
// there is nothing to do yet; a version 2 adds `case 1:` here.
bool MigrateFrom(sqlite3* /*db*/, int version) {
    while (version < kSchemaVersion) {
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

// WAL keeps a killed process from tearing a commit; FULL syncs each commit so
// it also survives power loss. Commits only happen when something changed,
// so the sync is rare.
bool SetUpJournal(sqlite3* db, std::string& error) {
    std::optional<std::string> mode;
    int rc = WhileBusy([&] {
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
    return true;
}

// Creates the table or upgrades it, in one write transaction. Another launch
// may be setting up the same file at this moment: the first look is judged
// again under the write lock, and a busy file is waited for a while.
bool CreateOrUpgrade(sqlite3* db, std::string& error) {
    int rc = WhileBusy([&] { return Execute(db, "BEGIN IMMEDIATE"); });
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
        } else if (now > kSchemaVersion) {
            what = "a newer version of the game took it over";
            rc = SQLITE_OK;
            ok = false;
        } else if (now == 0) {
            rc = Execute(db, "CREATE TABLE IF NOT EXISTS kv(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                             "value) WITHOUT ROWID");
            ok = rc == SQLITE_OK;
        } else if (now < kSchemaVersion) {
            what = "the file cannot be upgraded from version " + std::to_string(now) + ": ";
            ok = MigrateFrom(db, now);
            if (!ok) rc = sqlite3_errcode(db);
        }
        if (ok && now != kSchemaVersion) {
            std::string setVersion = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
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

// A fresh file holds no progress yet, so its set-up (the first page, the
// table and version, the switch to the write-ahead log) is written without a
// sync per step: on the first launch those were a dozen, all before the
// first frame. The caller syncs the file once before the first commit reaches
// it (StoreFile::unsynced). Cut off before that sync (power lost), the file
// is found fresh, or set up, or damaged and moved aside: nothing is lost
// either way. Upgrades of a file with progress in it keep their syncs.
bool SetUpFresh(StoreFile& file, std::string& error) {
    sqlite3* db = file.db.get();
    Execute(db, "PRAGMA synchronous=OFF");
    // The table goes in before the switch to the log: in the log it would
    // need the log and then the file synced on the first fold.
    if (!CreateOrUpgrade(db, error) || !SetUpJournal(db, error)) return false;
    file.unsynced = true;
    return true;
}

}  // namespace

StoreFile LookAt(const std::string& path) {
    StoreFile file;
    WhileBusy([&] {
        file = LookWith(path, OpenMode::Write);
        // A busy try lets go of the file before the pause: the locks it took on
        // the way would keep the other launch out meanwhile.
        if (IsBusyCode(file.code)) file.db.reset();
        return file.code;
    });
    // A file that is not writable, or whose folder or medium refuses writes,
    // can still be read; in WAL mode that needs the side files, which an
    // immutable open does without. (A full disk opens as usual: only its
    // saves fail, and are retried.)
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    if (file.verdict != Verdict::Unusable || !exists) return file;
    if (!IsAccessCode(file.code) && !IsDiskCode(file.code)) return file;
    file.db.reset();  // its lock would keep the next looks out
    for (OpenMode mode : {OpenMode::Read, OpenMode::Immutable}) {
        StoreFile again = LookWith(path, mode);
        if (again.verdict == Verdict::Unusable) continue;
        if (again.verdict == Verdict::Fresh) break;  // nothing to read
        if (again.verdict != Verdict::Damaged) {
            again.writeProblem = IsDiskCode(file.code)
                                     ? "the disk refuses writes (" + ErrorText(nullptr, file.code) + ")"
                                     : "the file is not writable";
            // Without the WAL index the latest commits in the WAL are not seen.
            auto walSize = fs::file_size(path + "-wal", ec);
            again.mayBeOlder = mode == OpenMode::Immutable && !ec && walSize > 0;
        }
        return again;
    }
    return file;
}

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

bool SetUpWritable(StoreFile& file, std::string& error) {
    sqlite3* db = file.db.get();
    Execute(db, "PRAGMA query_only=OFF");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (file.verdict == Verdict::Fresh) return SetUpFresh(file, error);
    if (!SetUpJournal(db, error)) return false;
    if (file.verdict == Verdict::Current) return true;
    return CreateOrUpgrade(db, error);
}

int SyncFile(sqlite3* db) {
    sqlite3_file* handle = nullptr;
    int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle);
    if (rc != SQLITE_OK) return rc;
    if (!handle || !handle->pMethods) return SQLITE_IOERR_FSYNC;
    return handle->pMethods->xSync(handle, SQLITE_SYNC_NORMAL);
}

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

}  // namespace engine::storage
