// The database repair of a large club database against SQLite rebuilding
// the same rows and indexes (REINDEX, then VACUUM), in one run. Prints each
// round's wall time, CPU time (user + system) and peak resident memory of
// both, and the ratios ours / SQLite of the medians (below 1 we are faster).
//
//   data:   a generated club database (GenerateSampleDatabase): 100,000
//           players, 5 attendances each (500,000 ATTEND records) spread over
//           20 clubs of 50 games and 10 tournaments of 8 events, with their
//           groups, percentages and rankings; generated once per run
//   ours:   RepairDatabase(false, folder) on a fresh copy of the folder
//   SQLite: one table per data file, (rec BLOB, k1, k2, k3 BLOB) with one
//           index per key file (UNIQUE where the key file allows no
//           duplicates), rowid = record number, filled with the same
//           records and key texts; synchronous=OFF and journal_mode=OFF (the
//           engine does not sync either); REINDEX then VACUUM on a fresh copy
//
// After the last round every rebuilt key file is read by the independent
// page walk (tools/file_check) and its pages are set against the smallest
// tree of 36-entry pages that holds its entries.
//
// Each measured step runs in a child process of its own, so that its CPU
// time and peak memory (getrusage of the child) are its own; wall time is
// taken around the child. Copies are made before each round, outside the
// measured step, and so leave the files in the page cache for both.
//
// Environment: REPAIR_ROUNDS (default 3), REPAIR_PLAYERS (default 100000).
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "db/engine/engine_state.h"
#include "db/engine/record_file.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/player/sample_database.h"
#include "db/repair/repair_database.h"
#include "file_check/key_file_reader.h"
#include "platform/posix/dos_paths.h"
#include "support/suite_config.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTables = 10;  // PLAYERN .. OARANK; PLCHANGE is not generated
constexpr int kFreeCountOffset = 4;
constexpr int kSlotSizeOffset = 16;
constexpr const char* kDosWork = "C:\\DBASE";
constexpr const char* kDosPlayer = "C:\\PLAYER\\";

struct Measure {
  double wall_ms = 0;
  double cpu_ms = 0;
  long peak_kb = 0;
};

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// The scratch folder, removed when the driver itself fails (not a child).
fs::path scratch;
pid_t driver = 0;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "repair_bench: %s\n", what.c_str());
  if (getpid() == driver) {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  }
  std::exit(1);
}

void ReportAndExit(int32_t code, const std::string& file_name) {
  std::fprintf(stderr, "repair_bench: engine error %d on %s\n", static_cast<int>(code), file_name.c_str());
  std::fflush(stderr);
  _exit(1);
}

// Runs work in a child process; its exit code must be 0.
Measure InChild(const std::function<int()>& work) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) Fail("cannot fork");
  if (pid == 0) {
    const int code = work();
    std::fflush(stdout);
    _exit(code);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Fail("lost a child");
  const auto wall = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("a measured step failed");
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return {std::chrono::duration<double, std::milli>(wall).count(), ms(usage.ru_utime) + ms(usage.ru_stime),
          usage.ru_maxrss};
}

// The suite's view of a folder holding DBASE (the working database) and
// PLAYER: drive C:, the configuration naming both, failures ending the
// process with code 1.
void UseDriveC(const fs::path& root) {
  platform::posix::SetDrives({{'C', root.string()}});
  platform::posix::SetCurrentFolder("C:\\");
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, kDosWork);
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, kDosPlayer);
  db::SetErrorReporter(ReportAndExit);
}

std::string DataFile(int table) { return std::string(db::PlayerTable(table).data_file); }
std::string TableName(int table) { return DataFile(table).substr(0, DataFile(table).find('.')); }

int32_t HeaderInt(std::ifstream& in, int offset) {
  unsigned char bytes[4] = {};
  in.seekg(offset);
  in.read(reinterpret_cast<char*>(bytes), 4);
  return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// Live records of a closed data file: its slots less the header and the
// free chain.
int32_t UsedRecords(const fs::path& data_file) {
  std::ifstream in(data_file, std::ios::binary);
  const int32_t slot_size = HeaderInt(in, kSlotSizeOffset);
  if (!in || slot_size <= 0) return -1;
  const auto slots = static_cast<int32_t>(fs::file_size(data_file) / static_cast<uintmax_t>(slot_size));
  return slots - 1 - HeaderInt(in, kFreeCountOffset);
}

std::vector<int32_t> TableCounts(const fs::path& root) {
  std::vector<int32_t> counts(kTables + 1, 0);
  for (int t = 1; t <= kTables; ++t) counts[t] = UsedRecords(root / "DBASE" / DataFile(t));
  return counts;
}

int Generate(const fs::path& root, int players) {
  UseDriveC(root);
  db::SampleDatabaseOptions options;
  options.folder = std::string(kDosWork) + "\\";
  options.players = players;
  options.attendances_per_player = 5;
  options.clubs = 20;
  options.games_per_club = 50;
  options.tournaments = 10;
  options.events_per_tournament = 8;
  db::GenerateSampleDatabase(options);
  return 0;
}

// ---- SQLite ----------------------------------------------------------------

void Exec(sqlite3* sql, const std::string& statement) {
  char* error = nullptr;
  if (sqlite3_exec(sql, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    Fail("sqlite: " + statement + ": " + (error ? error : "?"));
}

void CreateSqlTable(sqlite3* sql, int table) {
  const db::PlayerTableDef& def = db::PlayerTable(table);
  std::string columns = "rec BLOB NOT NULL";
  for (int k = 1; k <= def.key_count; ++k) columns += ", k" + std::to_string(k) + " BLOB";
  Exec(sql, "CREATE TABLE " + TableName(table) + " (" + columns + ")");
  for (int k = 1; k <= def.key_count; ++k) {
    const std::string unique = def.keys[k - 1].duplicates ? "" : "UNIQUE ";
    Exec(sql, "CREATE " + unique + "INDEX " + TableName(table) + "_K" + std::to_string(k) + " ON " +
                  TableName(table) + " (k" + std::to_string(k) + ")");
  }
}

// Every live record of an open table with its key texts.
void FillSqlTable(sqlite3* sql, int table) {
  const db::PlayerTableDef& def = db::PlayerTable(table);
  std::string columns = "rowid, rec", values = "?, ?";
  for (int k = 1; k <= def.key_count; ++k) columns += ", k" + std::to_string(k), values += ", ?";
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(sql, ("INSERT INTO " + TableName(table) + " (" + columns + ") VALUES (" + values + ")").c_str(),
                     -1, &insert, nullptr);
  if (!insert) Fail("sqlite: cannot prepare the insert");
  const int32_t slots = db::RecordSlotCount(db::TableDataFile(table));
  const int size = db::TableRecordSize(table);
  for (int32_t n = 1; n < slots; ++n) {
    db::CurrentRecordNo(table) = n;
    db::LastOk = true;
    db::ReadCurrentRecord(table);
    if (!db::HasCurrent(table)) continue;
    std::vector<std::string> keys;
    for (int k = 1; k <= def.key_count; ++k) keys.push_back(db::BuildKey(table, k).substr(0, def.keys[k - 1].length));
    sqlite3_bind_int(insert, 1, n);
    sqlite3_bind_blob(insert, 2, db::TableBuffer(table).data(), size, SQLITE_TRANSIENT);
    for (int k = 1; k <= def.key_count; ++k)
      sqlite3_bind_blob(insert, 2 + k, keys[k - 1].data(), static_cast<int>(keys[k - 1].size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) Fail("sqlite: insert into " + TableName(table) + ": " + sqlite3_errmsg(sql));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

sqlite3* OpenSql(const fs::path& path) {
  sqlite3* sql = nullptr;
  if (sqlite3_open(path.c_str(), &sql) != SQLITE_OK) Fail("sqlite: cannot open " + path.string());
  Exec(sql, "PRAGMA synchronous=OFF");
  Exec(sql, "PRAGMA journal_mode=OFF");
  return sql;
}

int FillSqlite(const fs::path& root, const fs::path& db_path) {
  UseDriveC(root);
  db::PlayerDbFolderFixed = true;
  db::PlayerDbFolder = std::string(kDosWork) + "\\";
  sqlite3* sql = OpenSql(db_path);
  Exec(sql, "BEGIN");
  for (int t = 1; t <= kTables; ++t) {
    if (!db::OpenPlayerTable(t)) Fail("cannot open " + DataFile(t));
    CreateSqlTable(sql, t);
    FillSqlTable(sql, t);
    db::ClosePlayerTable(t);
  }
  Exec(sql, "COMMIT");
  sqlite3_close(sql);
  return 0;
}

int RebuildSqlite(const fs::path& db_path) {
  sqlite3* sql = OpenSql(db_path);
  Exec(sql, "REINDEX");
  Exec(sql, "VACUUM");
  sqlite3_close(sql);
  return 0;
}

// ---- Key-file sizes ----------------------------------------------------------

// Pages of the smallest tree of pages of at most 36 entries that holds
// `entries`: a level of p pages holds at most 36 p entries and passes p - 1
// separators to the level above.
int64_t SmallestTreePages(int64_t entries) {
  int64_t pages = 0;
  for (int64_t items = entries; items > 0;) {
    const int64_t level = (items + 37) / 37;
    pages += level;
    items = level - 1;
  }
  return pages;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(x), {}, std::istreambuf_iterator<char>(y), {});
}

// Prints each key file's tree pages against the smallest tree; returns the
// largest ratio of the files the repair rebuilt (a file it left as the
// generator wrote it, of a table this repair does not rebuild, is marked).
double KeyFileSizes(const fs::path& folder, const fs::path& generated) {
  double worst = 0;
  std::printf("%-12s %10s %10s %10s %6s\n", "key file", "entries", "pages", "smallest", "ratio");
  for (int t = 1; t <= kTables; ++t) {
    const db::PlayerTableDef& def = db::PlayerTable(t);
    for (int k = 0; k < def.key_count; ++k) {
      const std::string name(def.keys[k].file);
      const auto report = file_check::ReadKeyFile((folder / name).string(), def.keys[k].length, def.keys[k].duplicates);
      if (!report.sound()) Fail(name + " is not sound: " + report.Describe());
      const int64_t entries = int64_t(report.entries.size());
      const int64_t pages = report.slot_count - 1, smallest = SmallestTreePages(entries);
      const double ratio = smallest > 0 ? double(pages) / double(smallest) : 1.0;
      const bool kept = SameBytes(folder / name, generated / name);
      if (!kept) worst = std::max(worst, ratio);
      std::printf("%-12s %10lld %10lld %10lld %6.3f%s\n", name.c_str(), static_cast<long long>(entries),
                  static_cast<long long>(pages), static_cast<long long>(smallest), ratio, kept ? "  (not rebuilt)" : "");
    }
  }
  return worst;
}

// ---- Rounds ----------------------------------------------------------------

int Repair(const fs::path& root) {
  UseDriveC(root);
  db::RepairDatabase(false, "");
  return 0;
}

void Fresh(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Row(const char* who, int round, const Measure& m) {
  std::printf("%-8s %5d %10.0f %10.0f %10ld\n", who, round, m.wall_ms, m.cpu_ms, m.peak_kb / 1024);
}

}  // namespace

int main() {
  const int rounds = EnvInt("REPAIR_ROUNDS", 3);
  const int players = EnvInt("REPAIR_PLAYERS", 100000);
  std::string pattern = (fs::temp_directory_path() / "tm-repair-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder");
  driver = getpid();
  scratch = pattern;
  const fs::path work = pattern, gen = work / "gen", run = work / "run";
  for (const fs::path& folder : {gen / "DBASE", gen / "PLAYER"}) fs::create_directories(folder);

  const Measure made = InChild([&] { return Generate(gen, players); });
  InChild([&] { return FillSqlite(gen, work / "gen.db"); });
  const std::vector<int32_t> counts = TableCounts(gen);
  int64_t total = 0;
  std::printf("repair_bench: club database generated in %.0f ms:", made.wall_ms);
  for (int t = 1; t <= kTables; ++t) {
    std::printf(" %s %d", TableName(t).c_str(), counts[t]);
    total += counts[t];
  }
  std::printf(" (%lld records, SQLite file %lld MB)\n", static_cast<long long>(total),
              static_cast<long long>(fs::file_size(work / "gen.db") >> 20));

  std::printf("%-8s %5s %10s %10s %10s\n", "", "round", "wall ms", "CPU ms", "peak MB");
  std::vector<double> our_wall, our_cpu, sql_wall, sql_cpu;
  long our_peak = 0, sql_peak = 0;
  for (int round = 1; round <= rounds; ++round) {
    Fresh(gen, run);
    const Measure ours = InChild([&] { return Repair(run); });
    if (TableCounts(run) != counts) Fail("the repair changed the record counts");
    Row("repair", round, ours);
    fs::remove(work / "run.db");
    fs::copy_file(work / "gen.db", work / "run.db");
    const Measure sql = InChild([&] { return RebuildSqlite(work / "run.db"); });
    Row("SQLite", round, sql);
    our_wall.push_back(ours.wall_ms), our_cpu.push_back(ours.cpu_ms), our_peak = std::max(our_peak, ours.peak_kb);
    sql_wall.push_back(sql.wall_ms), sql_cpu.push_back(sql.cpu_ms), sql_peak = std::max(sql_peak, sql.peak_kb);
  }
  std::printf("ratio ours/SQLite of the medians: wall %.2f, CPU %.2f; peak memory %ld MB against %ld MB\n",
              Median(our_wall) / Median(sql_wall), Median(our_cpu) / Median(sql_cpu), our_peak / 1024,
              sql_peak / 1024);
  const double worst = KeyFileSizes(run / "DBASE", gen / "DBASE");
  std::printf("rebuilt key files: at most %.3f times the smallest tree\n", worst);
  fs::remove_all(work);
  return 0;
}
