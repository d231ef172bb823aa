#include "engine/storage/KeyValueStore.h"

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/storage/internal/Sqlite.h"
#include "engine/storage/internal/StoreFile.h"

namespace engine {
namespace {

using namespace storage;
namespace fs = std::filesystem;

const char* const kMemoryOnly = "; progress is kept in memory only and will not be saved";

// Copies what the write-ahead log holds into the file and empties the log, so
// the log never grows past one commit (SQLite's own fold waits for about 4 MB,
// more than a small disk has). Returns a SQLite result code; on failure, say a
// full disk, the log keeps every commit and is folded after the next one.
int FoldBack(sqlite3* db) {
    return sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// The folder the file goes in, made when missing; false (and said) when there
// is no file or no folder for it.
bool MakeFolderFor(const std::string& filePath) {
    if (filePath.empty()) {
        Log::Error(std::string("Progress store: no file path given") + kMemoryOnly);
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(filePath).parent_path();
    if (parent.empty()) return true;
    fs::create_directories(parent, ec);
    if (!ec) return true;
    Log::Error("Progress store: cannot create the folder '" + LogSafe(parent.string()) + "' for '" +
               LogSafe(filePath) + "': " + ec.message() + kMemoryOnly);
    return false;
}

// Why the values of a file are shown but changes will not reach it.
void SayReadOnly(const StoreFile& file, const std::string& filePath) {
    if (file.verdict == Verdict::Newer) {
        Log::Warning("Progress file '" + LogSafe(filePath) + "' was written by a newer version of the game (schema " +
                     std::to_string(file.version) + ", this build knows " +
                     std::to_string(KeyValueStore::kSchemaVersion) +
                     "); it is opened read-only and changes made now are kept in memory only");
        return;
    }
    Log::Error("Progress file '" + LogSafe(filePath) + "' " +
               (file.writeProblem.empty() ? "is not writable" : "cannot be saved: " + file.writeProblem) +
               (file.mayBeOlder ? "; the progress shown may be older than the last save (its write-ahead "
                                  "log cannot be read here)"
                                : "") +
               kMemoryOnly);
}

// The rows read from the file as the store's values.
template <class Values>
void Keep(std::vector<Row>& rows, Values& values) {
    for (Row& row : rows) {
        if (row.kind == kKindInt) values[std::move(row.key)] = row.intValue;
        else if (row.kind == kKindFloat) values[std::move(row.key)] = row.floatValue;
        else values[std::move(row.key)] = std::move(row.text);
    }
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
    // A fresh file's set-up is not on the disk for sure until synced; a log
    // synced beside a file that is not would be thrown away with the file.
    bool unsynced = false;

    // False when a statement does not compile.
    bool Prepare(sqlite3* on) {
        begin = storage::Prepare(on, "BEGIN IMMEDIATE");
        commit = storage::Prepare(on, "COMMIT");
        rollback = storage::Prepare(on, "ROLLBACK");
        upsert = storage::Prepare(on,
                                  "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        remove = storage::Prepare(on, "DELETE FROM kv WHERE key = ?1");
        removeAll = storage::Prepare(on, "DELETE FROM kv");
        return begin && commit && rollback && upsert && remove && removeAll;
    }
};

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& filePath) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->path_ = filePath;
    if (!MakeFolderFor(filePath)) return store;
    StoreFile file = LookAt(filePath);
    if (file.verdict == Verdict::Damaged) {
        file.db.reset();
        if (!MoveAside(filePath, file.reason)) return store;
        file = LookAt(filePath);
    }
    // Values of a file this store will not write; it lets go of the file.
    auto readOnly = [&] {
        store->readOnly_ = true;
        std::vector<Row> rows;
        std::string error;
        if (ReadRows(file.db.get(), rows, error)) Keep(rows, store->values_);
        else Log::Error("Progress store: the values in '" + LogSafe(filePath) + "' cannot be read: " + LogSafe(error));
        file.db.reset();
    };
    switch (file.verdict) {
        case Verdict::Damaged:
        case Verdict::Unusable:
            Log::Error("Progress store: cannot use '" + LogSafe(filePath) + "': " + LogSafe(file.reason) + kMemoryOnly);
            return store;
        case Verdict::Newer:
        case Verdict::NotWritable:
            SayReadOnly(file, filePath);
            readOnly();
            return store;
        case Verdict::Fresh:
        case Verdict::Current:
        case Verdict::Older: break;
    }

    std::string error;
    if (!SetUpWritable(file, error)) {
        Log::Error("Progress store: cannot write '" + LogSafe(filePath) + "': " + LogSafe(error) + kMemoryOnly);
        if (file.verdict != Verdict::Fresh) readOnly();
        return store;
    }
    auto connection = std::make_unique<Connection>();
    sqlite3* db = file.db.get();
    std::vector<Row> rows;
    const bool prepared = connection->Prepare(db);
    if (!prepared || !ReadRows(db, rows, error)) {
        error = prepared ? "the values cannot be read: " + error
                         : "statements cannot be prepared: " + ErrorText(db, sqlite3_errcode(db));
        Log::Error("Progress store: cannot use '" + LogSafe(filePath) + "': " + LogSafe(error) + kMemoryOnly);
        return store;
    }
    Keep(rows, store->values_);
    // A long log left by an earlier launch is folded back now: on a full disk
    // it may be what stops every save.
    FoldBack(db);
    sqlite3_busy_timeout(db, 0);
    connection->unsynced = file.unsynced;
    connection->db = std::move(file.db);
    store->connection_ = std::move(connection);
    return store;
}

bool KeyValueStore::IsPersistent() const { return connection_ != nullptr; }

bool KeyValueStore::Close() {
    const bool saved = Commit() && connection_ != nullptr;
    // A launch that never saved still leaves its set-up whole on the disk. It
    // holds no progress, so a failure here loses nothing.
    if (connection_ && connection_->unsynced) SyncFile(connection_->db.get());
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
                         "' cannot be folded back into the file yet (" + LogSafe(ErrorText(db, fold)) +
                         "); the save is kept in the log");
        }
        return true;
    }
    // One error per kind of failure: a full disk must not log every frame.
    if (loggedFailures_.insert(rc).second) {
        Log::Error("Progress store: cannot save to '" + LogSafe(path_) + "' (could not " + step + ": " +
                   LogSafe(message) + "); the changes are kept in memory and retried");
    }
    return false;
}

int KeyValueStore::WriteOnce(const char*& step, std::string& message) {
    Connection& c = *connection_;
    sqlite3* db = c.db.get();
    if (c.unsynced) {
        step = "write the new file to the disk";
        const int synced = SyncFile(db);
        if (synced != SQLITE_OK) {
            message = ErrorText(db, synced);
            return synced;
        }
        c.unsynced = false;
    }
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
