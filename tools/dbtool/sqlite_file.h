// SQLite through its C library, as the export uses it: a database file
// owned for its lifetime and statements prepared once and run per row.
// Every failure is thrown as SqliteError with SQLite's message.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace dbtool {

struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const std::string& sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1; texts and blobs are not copied: they
  // must live until Run.
  void BindNull(int at);
  void BindInteger(int at, int64_t value);
  void BindReal(int at, double value);
  void BindText(int at, const std::string& text);
  void BindBlob(int at, const std::string& bytes);
  // Runs the statement to its end and resets it for the next row.
  void Run();

 private:
  void Check(int result);
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteFile {
 public:
  // Creates the file (it must not exist) for one writer: no journal, no
  // syncs, the caller puts the finished file in place.
  explicit SqliteFile(const std::string& path);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  sqlite3* Handle() { return db_; }
  void Execute(const std::string& sql);
  // Closes the file; the destructor closes it too, ignoring errors.
  void Close();

 private:
  sqlite3* db_ = nullptr;
};

// The pragmas of a file written once by one writer.
inline constexpr const char* kWriteOncePragmas = "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;";

}  // namespace dbtool
