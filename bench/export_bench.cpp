// dbtool export of a large club database against SQLite inserting the same
// rows from memory with the same statements, in one run. Prints each round's
// wall time of both and the ratio export / SQLite of the medians (target: at
// most 1.3, so that reading the suite's files costs little beside writing
// SQLite).
//
//   data:   `dbtool generate DIR 100000`: the generated club database of
//           repair_bench, 100,000 players and about 1.2 million records
//   export: `dbtool export DIR --sqlite FILE` as a program, a fresh FILE
//           each round
//   SQLite: the exported file's rows read into memory first (not timed);
//           then a fresh file with the same pragmas, one transaction, per
//           table its CREATE TABLE, one prepared INSERT run per row, its
//           CREATE INDEX statements, in the export's order
//
// Environment: EXPORT_ROUNDS (default 3), EXPORT_PLAYERS (default 100000).
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dbtool/sqlite_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Value {
  int type;
  sqlite3_int64 integer;
  double real;
  std::string bytes;
};

struct Table {
  std::string create;
  std::vector<std::string> indexes;
  int columns = 0;
  std::vector<std::vector<Value>> rows;
};

int EnvOr(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

fs::path Dbtool() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "dbtool"; }

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "export_bench: %s failed\n", command.c_str());
    std::exit(1);
  }
}

void Check(sqlite3* db, int result) {
  if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return;
  std::fprintf(stderr, "export_bench: %s\n", sqlite3_errmsg(db));
  std::exit(1);
}

std::vector<std::string> Column(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr));
  std::vector<std::string> texts;
  while (sqlite3_step(s) == SQLITE_ROW) texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  return texts;
}

// The exported file's tables in the order they were written, with their
// rows in memory.
std::vector<Table> Load(const std::string& path) {
  sqlite3* db = nullptr;
  Check(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
  std::vector<Table> tables;
  for (const std::string& name : Column(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")) {
    Table& t = tables.emplace_back();
    t.create = Column(db, "SELECT sql FROM sqlite_master WHERE name = '" + name + "'")[0];
    t.indexes = Column(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = '" +
                               name + "' ORDER BY rowid");
    sqlite3_stmt* s = nullptr;
    Check(db, sqlite3_prepare_v2(db, ("SELECT * FROM \"" + name + "\"").c_str(), -1, &s, nullptr));
    t.columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
      auto& row = t.rows.emplace_back();
      for (int c = 0; c < t.columns; ++c) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, c));
        row.push_back({sqlite3_column_type(s, c), sqlite3_column_int64(s, c), sqlite3_column_double(s, c),
                       std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(s, c)))});
      }
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return tables;
}

void Insert(const std::vector<Table>& tables, const std::string& path) {
  fs::remove(path);
  sqlite3* db = nullptr;
  Check(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
  Check(db, sqlite3_exec(db, dbtool::kWriteOncePragmas, nullptr, nullptr, nullptr));
  Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
  for (const Table& t : tables) {
    Check(db, sqlite3_exec(db, t.create.c_str(), nullptr, nullptr, nullptr));
    const std::string name = t.create.substr(13, t.create.find(" (") - 13);
    std::string sql = "INSERT INTO " + name + " VALUES (?";
    for (int c = 1; c < t.columns; ++c) sql += ", ?";
    sqlite3_stmt* s = nullptr;
    Check(db, sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &s, nullptr));
    for (const auto& row : t.rows) {
      for (int c = 0; c < t.columns; ++c) {
        const Value& v = row[size_t(c)];
        switch (v.type) {
          case SQLITE_INTEGER: sqlite3_bind_int64(s, c + 1, v.integer); break;
          case SQLITE_FLOAT: sqlite3_bind_double(s, c + 1, v.real); break;
          case SQLITE_TEXT: sqlite3_bind_text(s, c + 1, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC); break;
          case SQLITE_BLOB: sqlite3_bind_blob(s, c + 1, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC); break;
          default: sqlite3_bind_null(s, c + 1);
        }
      }
      Check(db, sqlite3_step(s));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    for (const std::string& index : t.indexes) Check(db, sqlite3_exec(db, index.c_str(), nullptr, nullptr, nullptr));
  }
  Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  sqlite3_close(db);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const int rounds = EnvOr("EXPORT_ROUNDS", 3);
  const int players = EnvOr("EXPORT_PLAYERS", 100000);
  const fs::path root = fs::temp_directory_path() / ("export_bench." + std::to_string(getpid()));
  fs::create_directories(root);
  const std::string folder = (root / "db").string(), exported = (root / "export.db").string();
  const std::string tool = Dbtool().string();
  Run("'" + tool + "' generate '" + folder + "' " + std::to_string(players) + " >/dev/null");

  std::vector<double> ours, theirs;
  for (int round = 1; round <= rounds; ++round) {
    fs::remove(exported);
    const auto start = Clock::now();
    Run("'" + tool + "' export '" + folder + "' --sqlite '" + exported + "' >/dev/null 2>&1");
    ours.push_back(Seconds(start));
    const std::vector<Table> tables = Load(exported);
    size_t rows = 0;
    for (const Table& t : tables) rows += t.rows.size();
    const auto insert_start = Clock::now();
    Insert(tables, (root / "insert.db").string());
    theirs.push_back(Seconds(insert_start));
    std::printf("export round %d: %zu rows, dbtool export %.2f s, SQLite insert %.2f s\n", round, rows, ours.back(),
                theirs.back());
  }
  const double ratio = Median(ours) / Median(theirs);
  std::printf("export: dbtool export / SQLite insert = %.2f (medians %.2f s / %.2f s; target at most 1.3)\n", ratio,
              Median(ours), Median(theirs));
  fs::remove_all(root);
  return 0;
}
