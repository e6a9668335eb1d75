// The record-file engine against SQLite and against a bare pread/pwrite
// loop, one run each, printed as ratios of CPU time, user and system
// (engine time / other time; below 1 the engine is faster).
//
//   keys24: 200,000 random 24-byte keys, duplicates allowed
//   keys3:  200,000 unique random 3-byte keys
//   phases: insert all, find each, seek to the first and walk all, remove all
//   SQLite: a table (k BLOB, r INTEGER) with an index on (k, r), or a unique
//           index on k; synchronous=OFF, journal_mode=OFF (the engine does not
//           sync either); one transaction per 1,000 operations
//   records: AddRecord then ReadRecord (random order) of 200,000 330-byte
//           records against pwrite/pread of the same slots
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/engine/record_file.h"

namespace {

// Each key phase handles this many keys, and each records phase this many records. Every
// correctness check compares its count against it, and Batched runs this many operations.
constexpr int kCount = 200000;
// With 200,000 operations this gives 200 SQLite transactions per phase.
constexpr int kBatch = 1000;
constexpr int kRecordSize = 330;

// Set once in main from mkdtemp before any benchmark runs, so Scratch paths all land in a single
// temporary folder that main removes at the end.
std::string folder;

std::string Scratch(const std::string& name) { return folder + "/" + name; }

struct Workload {
  std::string name;
  int key_length;
  bool dups;
  std::vector<std::string> keys;  // key i belongs to record i + 1
};

// Keys are fully determined by the seed, so both engines and every run see the same key sequence.
Workload MakeWorkload(const std::string& name, int key_length, bool dups, unsigned seed) {
  Workload w{name, key_length, dups, {}};
  std::mt19937 rng(seed);
  if (dups) {
    std::uniform_int_distribution<int> byte(0, 255);
    // About every tenth key repeats an earlier one.
    for (int i = 0; i < kCount; ++i) {
      // The i > 0 guard keeps the modulo off an empty vector. A repeated key copies a uniformly
      // chosen earlier key, so a key can appear more than twice.
      if (i > 0 && rng() % 10 == 0) {
        w.keys.push_back(w.keys[rng() % w.keys.size()]);
        continue;
      }
      std::string key(size_t(key_length), '\0');
      for (char& c : key) c = char(byte(rng));
      w.keys.push_back(key);
    }
  } else {
    // A 64 MB table of every value from 0 to 2^24 - 1, which is the count of distinct 3-byte
    // values. The first kCount entries of the shuffle are distinct.
    std::vector<int32_t> values(1 << 24);
    for (size_t i = 0; i < values.size(); ++i) values[i] = int32_t(i);
    std::shuffle(values.begin(), values.end(), rng);
    for (int i = 0; i < kCount; ++i) w.keys.push_back(db::IntToKey(values[size_t(i)], key_length));
  }
  return w;
}

Workload& Keys24() {
  // Built once on first call and then shared by every phase. main calls both before registering,
  // so key generation is never timed.
  static Workload w = MakeWorkload("keys24", 24, true, 24);
  return w;
}
Workload& Keys3() {
  static Workload w = MakeWorkload("keys3", 3, false, 3);
  return w;
}

// ---- the engine ----

std::map<std::string, db::KeyFile*>& KeyFiles() {
  // Hands the open key file from one phase to the next by workload name. Insert creates and stores
  // it, find and walk read it, and remove closes and deletes it. The phases therefore rely on
  // running in registration order.
  static std::map<std::string, db::KeyFile*> files;
  return files;
}

void EngineInsert(benchmark::State& state, Workload* w) {
  for (auto _ : state) {
    auto* f = new db::KeyFile;
    KeyFiles()[w->name] = f;
    db::CreateKeyFile(*f, Scratch(w->name + ".K1"), w->key_length, w->dups);
    for (int i = 0; i < kCount; ++i) {
      std::string key = w->keys[size_t(i)];
      // Record number i + 1 pairs key i with its record, and EngineRemove depends on the same
      // pairing.
      db::InsertKey(*f, i + 1, key);
    }
    db::FlushKeyFile(*f);
  }
}

void EngineFind(benchmark::State& state, Workload* w) {
  db::KeyFile& f = *KeyFiles()[w->name];
  int found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      std::string key = w->keys[size_t(i)];
      int32_t record = 0;
      if (w->dups) db::SeekKey(f, key, record);  // a find never matches with duplicates
      else db::FindKey(f, key, record);
      // LastOk is the engine's global outcome flag, read right after each call.
      found += db::LastOk;
    }
  }
  if (found != kCount) state.SkipWithError("not all found");
}

void EngineWalk(benchmark::State& state, Workload* w) {
  db::KeyFile& f = *KeyFiles()[w->name];
  int seen = 0;
  for (auto _ : state) {
    std::string key;
    int32_t record = 0;
    // Seeking with an empty key starts at the first entry. NextKey advances until LastOk turns
    // false, and each entry, duplicates included, counts once.
    for (db::SeekKey(f, key, record); db::LastOk; db::NextKey(f, record, key)) ++seen;
  }
  if (seen != kCount) state.SkipWithError("walk incomplete");
}

void EngineRemove(benchmark::State& state, Workload* w) {
  db::KeyFile* f = KeyFiles()[w->name];
  int removed = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      std::string key = w->keys[size_t(i)];
      int32_t record = i + 1;
      // Removing by both record and key deletes one exact entry, so each of several identical keys
      // is removed once.
      db::RemoveKey(*f, record, key);
      removed += db::LastOk;
    }
    // Closed inside the timed loop so the final write-out is measured, while delete stays outside
    // the timing.
    db::CloseKeyFile(*f);
  }
  delete f;
  if (removed != kCount) state.SkipWithError("not all removed");
}

// ---- SQLite ----

std::map<std::string, sqlite3*>& Databases() {
  static std::map<std::string, sqlite3*> dbs;
  return dbs;
}

// Results are ignored, so a failed statement shows only through the count checks.
void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Finalizes on scope exit. A statement built inside the timed loop is therefore prepared and
// finalized within the measurement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
};

// Runs op(i) for every key, committing every kBatch operations.
template <typename Op>
void Batched(sqlite3* db, Op op) {
  for (int i = 0; i < kCount; ++i) {
    // For example, i = 0 opens, i = 999 commits and i = 1000 opens again. The i == kCount - 1 test
    // commits a final partial batch when kCount is not a multiple of kBatch.
    if (i % kBatch == 0) Exec(db, "BEGIN");
    op(i);
    if (i % kBatch == kBatch - 1 || i == kCount - 1) Exec(db, "COMMIT");
  }
}

void SqliteInsert(benchmark::State& state, Workload* w) {
  for (auto _ : state) {
    sqlite3* db = nullptr;
    // Deleting the file first means each insert phase starts from an empty database.
    std::filesystem::remove(Scratch(w->name + ".db"));
    sqlite3_open(Scratch(w->name + ".db").c_str(), &db);
    Databases()[w->name] = db;
    Exec(db, "PRAGMA synchronous=OFF");
    Exec(db, "PRAGMA journal_mode=OFF");
    Exec(db, "CREATE TABLE t(k BLOB, r INTEGER)");
    // The (k, r) index keeps duplicate keys ordered by record number. keys3 gets a unique index on
    // k alone, matching the key file's no-duplicates setting.
    Exec(db, w->dups ? "CREATE INDEX i ON t(k, r)" : "CREATE UNIQUE INDEX i ON t(k)");
    Statement insert(db, "INSERT INTO t(k, r) VALUES(?, ?)");
    Batched(db, [&](int i) {
      const std::string& key = w->keys[size_t(i)];
      // SQLITE_STATIC is sufficient because the workload's key strings stay alive and unchanged
      // through step and reset.
      sqlite3_bind_blob(insert.stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(insert.stmt, 2, i + 1);
      sqlite3_step(insert.stmt);
      sqlite3_reset(insert.stmt);
    });
  }
}

void SqliteFind(benchmark::State& state, Workload* w) {
  sqlite3* db = Databases()[w->name];
  int found = 0;
  for (auto _ : state) {
    // ORDER BY k, r LIMIT 1 returns the lowest record for the key, which parallels the engine's
    // SeekKey on duplicates.
    Statement find(db, "SELECT r FROM t WHERE k = ? ORDER BY k, r LIMIT 1");
    Batched(db, [&](int i) {
      const std::string& key = w->keys[size_t(i)];
      sqlite3_bind_blob(find.stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
      found += sqlite3_step(find.stmt) == SQLITE_ROW;
      sqlite3_reset(find.stmt);
    });
  }
  if (found != kCount) state.SkipWithError("not all found");
}

void SqliteWalk(benchmark::State& state, Workload* w) {
  sqlite3* db = Databases()[w->name];
  int seen = 0;
  for (auto _ : state) {
    Statement walk(db, "SELECT k, r FROM t ORDER BY k, r");
    while (sqlite3_step(walk.stmt) == SQLITE_ROW) ++seen;
  }
  if (seen != kCount) state.SkipWithError("walk incomplete");
}

void SqliteRemove(benchmark::State& state, Workload* w) {
  sqlite3* db = Databases()[w->name];
  for (auto _ : state) {
    // Matching on both k and r deletes exactly the row for record i + 1, even when the key
    // repeats.
    Statement remove(db, "DELETE FROM t WHERE k = ? AND r = ?");
    Batched(db, [&](int i) {
      const std::string& key = w->keys[size_t(i)];
      sqlite3_bind_blob(remove.stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(remove.stmt, 2, i + 1);
      sqlite3_step(remove.stmt);
      sqlite3_reset(remove.stmt);
    });
  }
  // The handle opened by SqliteInsert is closed here, ending the chain of phases.
  sqlite3_close(db);
}

// ---- records ----

std::vector<int32_t> ReadOrder() {
  // Fixed seed 330, so the engine and the bare loop read record numbers 1..kCount in the same
  // shuffled order.
  std::vector<int32_t> order(kCount);
  for (int i = 0; i < kCount; ++i) order[size_t(i)] = i + 1;
  std::shuffle(order.begin(), order.end(), std::mt19937(330));
  return order;
}

void EngineRecords(benchmark::State& state) {
  const std::vector<int32_t> order = ReadOrder();
  std::vector<char> record(kRecordSize, 'r');
  for (auto _ : state) {
    db::RecordFile f;
    db::CreateRecordFile(f, Scratch("RECORDS.DAT"), kRecordSize);
    for (int i = 0; i < kCount; ++i) db::AddRecord(f, record.data());
    for (int32_t n : order) db::ReadRecord(f, n, record.data());
    db::CloseRecordFile(f);
  }
}

void BareRecords(benchmark::State& state) {
  const std::vector<int32_t> order = ReadOrder();
  std::vector<char> record(kRecordSize, 'r');
  for (auto _ : state) {
    const std::string path = Scratch("BARE.DAT");
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    // Slot 0 is a zero-filled header of one record size, and record n sits at n * 330. For
    // example, record 3 starts at byte 990.
    std::vector<char> header(kRecordSize, 0);
    if (pwrite(fd, header.data(), kRecordSize, 0) != kRecordSize) state.SkipWithError("write");
    for (int i = 1; i <= kCount; ++i)
      if (pwrite(fd, record.data(), kRecordSize, off_t(i) * kRecordSize) != kRecordSize) state.SkipWithError("write");
    for (int32_t n : order)
      if (pread(fd, record.data(), kRecordSize, off_t(n) * kRecordSize) != kRecordSize) state.SkipWithError("read");
    close(fd);
  }
}

// Keeps each benchmark's process CPU time (seconds: user and system, so
// every syscall counts, while other processes on a busy machine do not) by
// name for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    // The CPU time comes in the run's unit, milliseconds as registered, and dividing by 1e3 stores
    // seconds. Each benchmark runs one iteration, so this is the whole phase.
    for (const Run& run : runs) seconds[run.run_name.function_name] = run.GetAdjustedCPUTime() / 1e3;
    ConsoleReporter::ReportRuns(runs);
  }
};

void Register() {
  for (Workload* w : {&Keys24(), &Keys3()}) {
    // The order of this array sets the registration order, and it is insert, find, walk, remove
    // for each engine because later phases use the state that earlier ones leave behind.
    const std::pair<const char*, void (*)(benchmark::State&, Workload*)> phases[] = {
        {"engine/insert", EngineInsert}, {"engine/find", EngineFind},   {"engine/walk", EngineWalk},
        {"engine/remove", EngineRemove}, {"sqlite/insert", SqliteInsert}, {"sqlite/find", SqliteFind},
        {"sqlite/walk", SqliteWalk},     {"sqlite/remove", SqliteRemove}};
    // Names take the form "keys24/engine/insert", which is the form PrintRatios looks up.
    for (const auto& [name, fn] : phases)
      benchmark::RegisterBenchmark((w->name + "/" + name).c_str(), fn, w)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("records/engine", EngineRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("records/bare", BareRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
}

// s.at throws on a missing name, so main calls this only when all results are present.
void PrintRatios(const std::map<std::string, double>& s) {
  std::printf("\nengine CPU time / other CPU time (below 1: the engine is faster)\n");
  for (const char* w : {"keys24", "keys3"})
    for (const char* phase : {"insert", "find", "walk", "remove"}) {
      const std::string base = std::string(w) + "/";
      // A ratio of 0.5, for example, means the engine used half of SQLite's CPU time for that
      // phase.
      const double engine = s.at(base + "engine/" + phase), sqlite = s.at(base + "sqlite/" + phase);
      std::printf("  %-7s %-7s vs SQLite: %5.2f  (%.0f ms / %.0f ms)\n", w, phase, engine / sqlite, engine * 1e3,
                  sqlite * 1e3);
    }
  const double engine = s.at("records/engine"), bare = s.at("records/bare");
  std::printf("  records add+read vs bare pread/pwrite: %5.2f  (%.0f ms / %.0f ms)\n", engine / bare, engine * 1e3,
              bare * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  // mkdtemp replaces the XXXXXX in place, so pattern becomes the folder's real path.
  char pattern[] = "/tmp/tm-engine-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  folder = pattern;
  // Initialize consumes the benchmark flags, such as a filter, before registration.
  benchmark::Initialize(&argc, argv);
  Keys24();
  Keys3();
  Register();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The 18 results are 2 workloads times 8 phases plus 2 record runs. A filtered run has fewer, so
  // the ratios are skipped rather than letting s.at throw.
  if (reporter.seconds.size() == 18) PrintRatios(reporter.seconds);
  // Removes the key files, SQLite databases and record files together.
  std::filesystem::remove_all(folder);
  return 0;
}
