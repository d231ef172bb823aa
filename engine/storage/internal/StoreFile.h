#pragma once
// The store's SQLite file on disk: a first look that decides what it is
// without writing to it, setting it up for writing, reading its rows, and
// moving a damaged one aside.
#include <string>
#include <vector>

#include "engine/storage/internal/Sqlite.h"

namespace engine::storage {

// Kinds as stored in the `kind` column; never renumber.
enum StoredKind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

struct Row {
    std::string key;
    int kind = kKindInt;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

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

// The file as the look found it, with the connection that looked (null when
// it could not be opened). A writable file's connection holds its lock.
struct StoreFile {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    int code = SQLITE_OK;  // SQLite result code of the failure, if any
    int version = 0;
    Database db;
    std::string writeProblem;  // NotWritable: why, as the player is told
    bool mayBeOlder = false;   // read without the latest commits in the WAL
    bool unsynced = false;     // set up fresh and not synced yet: SyncFile before the first commit
};

// Looks at the file, writable when it can be: a busy file is tried again for
// a while; one that refuses writes is looked at read-only, so what it holds
// can still be shown.
StoreFile LookAt(const std::string& path);
// Moves a damaged file (and its journal files) out of the way so that a fresh
// one can be created; the old one is kept for inspection. Said in the log
// either way; false when it could not be moved.
bool MoveAside(const std::string& path, const std::string& reason);
// Turns a looked-at file into a writable one (journal, table, upgrade); on
// failure returns false and sets `error`.
bool SetUpWritable(StoreFile& file, std::string& error);
// Hands what SQLite wrote to the file (not its log) to the disk; a SQLite
// result code.
int SyncFile(sqlite3* db);
// Reads the whole table; false (with `error` set) when it cannot be read.
bool ReadRows(sqlite3* db, std::vector<Row>& rows, std::string& error);

}  // namespace engine::storage
