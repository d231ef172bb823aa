/*
 * Wraps SQLite calls for the store. Statements are compiled into owning handles, then run and
 * reset for reuse, with strings passed as blobs. Failures come back as a null handle or a result
 * code, which the checks at the end sort into kinds.
 */
#include "engine/storage/internal/Sqlite.h"

namespace engine::storage {

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// Success is SQLITE_DONE, not SQLITE_OK. Clearing the bindings drops the pointers BindBytes left
// in the statement.
int RunToEnd(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The bytes are not copied and must outlive the run. An empty view may hold a null pointer, which
// would bind NULL instead of an empty blob.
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
        // The connection's message describes its latest call, so it must be read before another
        // call replaces it.
        std::string detail = sqlite3_errmsg(db);
        if (!detail.empty() && detail != text) text += ": " + detail;
    }
    return text;
}

// No row gives an empty string with SQLITE_OK; only nullopt means failure, with the code in rc.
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

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsAccessCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

bool IsDiskCode(int rc) {
    // Extended codes keep the primary one in the low byte: SQLITE_IOERR_WRITE, 778, gives 10,
    // SQLITE_IOERR.
    int primary = rc & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

}  // namespace engine::storage
