// The SQLite wrappers.
#include "sqlite_file.h"

namespace dbtool {

// When preparation fails, the constructor throws with the connection's message, so no statement
// object exists to be used.
SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
  Check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// Only OK and DONE pass. Any other result code, SQLITE_ROW included, throws with the connection's
// last error message.
void SqliteStatement::Check(int result) {
  if (result != SQLITE_OK && result != SQLITE_DONE) throw SqliteError(sqlite3_errmsg(db_));
}

void SqliteStatement::BindNull(int at) { Check(sqlite3_bind_null(statement_, at)); }
void SqliteStatement::BindInteger(int at, int64_t value) { Check(sqlite3_bind_int64(statement_, at, value)); }
void SqliteStatement::BindReal(int at, double value) { Check(sqlite3_bind_double(statement_, at, value)); }
// SQLITE_STATIC makes SQLite use the caller's bytes without copying them.
void SqliteStatement::BindText(int at, const std::string& text) {
  Check(sqlite3_bind_text(statement_, at, text.data(), int(text.size()), SQLITE_STATIC));
}
void SqliteStatement::BindBlob(int at, const std::string& bytes) {
  Check(sqlite3_bind_blob(statement_, at, bytes.data(), int(bytes.size()), SQLITE_STATIC));
}

// The statement is reset before the result is checked, so it is ready for the next row even when
// this step failed and Check throws.
void SqliteStatement::Run() {
  const int result = sqlite3_step(statement_);
  sqlite3_reset(statement_);
  Check(result);
}

SqliteFile::SqliteFile(const std::string& path) {
  const int result = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result != SQLITE_OK) {
    // db_ can be null when SQLite could not allocate a handle, and then only the result code can
    // be described. The handle is closed and cleared before throwing, because the destructor never
    // runs for a constructor that throws.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(message);
  }
  Execute(kWriteOncePragmas);
}

SqliteFile::~SqliteFile() { sqlite3_close(db_); }

void SqliteFile::Execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
  // SQLite allocates the message; it is copied into a std::string before being released with
  // sqlite3_free.
  const std::string text = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  throw SqliteError(text);
}

void SqliteFile::Close() {
  // db_ is cleared only on success, so the destructor closes a handle that failed to close once
  // more and does nothing after a clean close.
  if (sqlite3_close(db_) != SQLITE_OK) throw SqliteError(sqlite3_errmsg(db_));
  db_ = nullptr;
}

}  // namespace dbtool
