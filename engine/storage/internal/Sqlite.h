#pragma once
// SQLite for the store: owned handles and the few calls around them that
// both the file's set-up and the store's commits make.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A statement kept for reuse; null when it does not compile.
Statement Prepare(sqlite3* db, const char* sql);
// Steps a statement until done, then resets it for reuse. Returns the final
// result code (SQLITE_DONE on success).
int RunToEnd(sqlite3_stmt* s);
// One-off statement without results; returns a SQLite result code.
int Execute(sqlite3* db, const char* sql);
// Bytes are bound as a blob so any key or text (quotes, NUL, non-UTF-8) is
// stored exactly. An empty view must still be a zero-length blob, not NULL.
int BindBytes(sqlite3_stmt* s, int index, std::string_view bytes);
std::string ColumnBytes(sqlite3_stmt* s, int column);
// SQLite's words for a result code, and the connection's detail when it adds any.
std::string ErrorText(sqlite3* db, int rc);
// The first column of the first row of a query, as text; nullopt on error
// (the result code goes to `rc`).
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& rc);

// Kinds of failure, by primary result code.
bool IsDamageCode(int rc);  // not a database, or corrupt
bool IsBusyCode(int rc);    // another connection holds the file
bool IsAccessCode(int rc);  // read-only, cannot open, no permission
bool IsDiskCode(int rc);    // input/output error or full disk

}  // namespace engine::storage
