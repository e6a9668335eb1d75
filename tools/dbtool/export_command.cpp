// dbtool export DIR [--sqlite FILE] [--csv FOLDER]: both databases of the
// folder carried out as typed tables, read directly and read-only (as the
// check reads them), records shown as a read of the suite gives them.
// Records that fail the record check go to the table `rejected` with their
// bytes as stored; `suite_info` describes every data file.
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>

#include "commands.h"
#include "data_file.h"
#include "db/player/player_tables.h"
#include "export_schema.h"
#include "export_sinks.h"
#include "host_folder.h"
#include "progress_line.h"
#include "record_as_read.h"
#include "stored_record.h"
#include "table_catalog.h"

namespace dbtool {
namespace {

// done_ is shown again each time it reaches a multiple of this count.
constexpr int32_t kProgressStep = 4096;  // records between progress updates

// An empty string means the option was not given.
struct Options {
  std::string folder, sqlite, csv;
};

// Expects the folder, then option and value pairs. An option given twice, an unknown word or a
// missing value fails, as does naming neither output. For example, "DIR --csv a --csv b" fails on
// the second --csv.
bool ParseOptions(const Arguments& args, Options& options) {
  if (args.empty()) return false;
  options.folder = args[0];
  for (size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return false;
    if (args[i] == "--sqlite" && options.sqlite.empty()) options.sqlite = args[i + 1];
    else if (args[i] == "--csv" && options.csv.empty()) options.csv = args[i + 1];
    else return false;
  }
  return !options.sqlite.empty() || !options.csv.empty();
}

struct PresentTable {
  const TableInfo* table;
  std::string host;
};

// Keeps the AllTables order and skips tables whose data file the folder lacks; that order is the
// export order.
std::vector<PresentTable> PresentTables(const std::string& folder) {
  std::vector<PresentTable> present;
  for (const TableInfo& table : AllTables()) {
    std::string host = FindHostFile(folder, table.data_file);
    if (!host.empty()) present.push_back({&table, host});
  }
  return present;
}

// Taken in UTC with a trailing Z. It is computed once in the constructor, so every suite_info row
// shares one time.
std::string ExportTime() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  return text;
}

// The format level (0, 1, 2) whose record size the file has, for the
// player tables that have levels; -1 for none.
int FormatLevel(const TableInfo& table, int32_t slot_size) {
  // A tournament table, or a player table without level sizes, gets level 0 only at its current
  // size.
  if (table.database == Database::kTournament) return slot_size == table.record_size ? 0 : -1;
  const db::PlayerTableDef& def = db::PlayerTable(table.number);
  if (!def.HasLevelSizes()) return slot_size == table.record_size ? 0 : -1;
  // The level is the index of the first listed size that matches the slot size.
  for (size_t level = 0; level < def.level_sizes.size(); ++level)
    if (def.level_sizes[level] == slot_size) return int(level);
  return -1;
}

// BYTES holds the whole slot as stored, status included.
const OutputTable kRejectedTable = {
    "rejected",
    {"TABLE", "RECORD", "PROBLEM", "BYTES"},
    "CREATE TABLE rejected (\"TABLE\" TEXT, \"RECORD\" INTEGER, \"PROBLEM\" TEXT, \"BYTES\" BLOB)",
    {}};

// Gets one row per data file that framed; files that failed to frame add none.
const OutputTable kInfoTable = {
    "suite_info",
    {"FILE", "DATABASE", "VERSION", "STAMP", "RECORD_SIZE", "FORMAT_LEVEL", "RECORDS", "REJECTED", "EXPORTED_AT"},
    "CREATE TABLE suite_info (\"FILE\" TEXT PRIMARY KEY, \"DATABASE\" TEXT, \"VERSION\" INTEGER, \"STAMP\" INTEGER, "
    "\"RECORD_SIZE\" INTEGER, \"FORMAT_LEVEL\" INTEGER, \"RECORDS\" INTEGER, \"REJECTED\" INTEGER, \"EXPORTED_AT\" TEXT)",
    {}};

class Export {
 public:
  // Every present table goes into exported_ before any file is read, so a table's foreign keys can
  // name a parent that is written after it. total_ comes from the headers alone and only drives
  // progress.
  Export(std::vector<std::unique_ptr<ExportSink>> sinks, std::vector<PresentTable> present)
      : sinks_(std::move(sinks)), present_(std::move(present)), time_(ExportTime()) {
    for (const PresentTable& p : present_) {
      exported_.push_back(p.table);
      total_ += CountedRecords(p.host);
    }
  }

  // False when a data file could not be read or a record was rejected.
  bool Run() {
    // Runs the tables, then the rejected and suite_info tables, and only then Finish, which puts
    // the outputs in place. present_ is never empty here, because ExportCommand returns before
    // building an Export in that case.
    for (const PresentTable& p : present_) Table(*p.table, p.host);
    // Shows the count as complete even when the headers' count and the live records differ.
    ShowProgress("export", present_.back().table->data_file, total_, total_);
    EndProgressLine();
    Emit(kRejectedTable, rejected_);
    Emit(kInfoTable, info_);
    for (auto& sink : sinks_) sink->Finish();
    std::printf("%zu tables, %lld records exported, %zu rejected\n", present_.size(), exported_records_,
                rejected_.size());
    return sound_ && rejected_.empty();
  }

 private:
  void Table(const TableInfo& table, const std::string& host) {
    ShowProgress("export", table.data_file, done_, total_);
    const DataFileReport data = ReadDataFile(host, table);
    for (const std::string& problem : data.problems) Report(table.data_file + ": " + problem);
    // Any problem with the data file, framed or not, makes the run unsound; notes do not.
    if (!data.problems.empty()) sound_ = false;
    if (!data.framed) return;
    const ExportTable shape = ExportShape(table);
    // The output table holds the CREATE TABLE with its foreign keys, the index statements run
    // after its rows, and the column names in shape order.
    OutputTable output{table.name, {}, CreateTableSql(shape, exported_), CreateIndexSql(shape)};
    for (const ExportColumn& column : shape.columns) output.columns.push_back(column.name);
    for (auto& sink : sinks_) sink->BeginTable(output);
    // The size of rejected_ before this table, so the difference counts this table's rejects.
    const size_t rejected_before = rejected_.size();
    for (int32_t s : data.live) {
      Record(table, shape, s, data.Slot(s));
      // done_ runs across all tables, matching total_, which sums all files.
      if (++done_ % kProgressStep == 0) ShowProgress("export", table.data_file, done_, total_);
    }
    for (auto& sink : sinks_) sink->EndTable();
    // Records that failed the record check are subtracted from the live count for RECORDS.
    const int64_t rejected = int64_t(rejected_.size() - rejected_before);
    const int level = FormatLevel(table, data.slot_size);
    info_.push_back({ColumnValue::Text(table.data_file), ColumnValue::Text(table.database == Database::kPlayer ? "player" : "tournament"),
                     ColumnValue::Integer(data.version), ColumnValue::Integer(data.stamp), ColumnValue::Integer(data.slot_size),
                     level < 0 ? ColumnValue::Null() : ColumnValue::Integer(level), ColumnValue::Integer(int64_t(data.live.size()) - rejected),
                     ColumnValue::Integer(rejected), ColumnValue::Text(time_)});
  }

  // A record that fails the check goes to rejected with its stored bytes. One that passes is
  // converted as a read gives it and sent to every sink.
  void Record(const TableInfo& table, const ExportTable& shape, int32_t s, std::span<const uint8_t> slot) {
    const StoredRecord stored = CheckStoredRecord(table, slot);
    if (!stored.valid) {
      rejected_.push_back({ColumnValue::Text(table.name), ColumnValue::Integer(s), ColumnValue::Text(stored.mismatches),
                           ColumnValue::Blob(std::string(slot.begin(), slot.end()))});
      return;
    }
    // row_ is reused across records; RowValues overwrites it and resizes it to the shape's width.
    RowValues(shape, s, RecordAsRead(table, slot), row_);
    for (auto& sink : sinks_) sink->Row(row_);
    ++exported_records_;
  }

  // Each sink in turn gets the whole table, from BeginTable through EndTable.
  void Emit(const OutputTable& table, const std::vector<std::vector<ColumnValue>>& rows) {
    for (auto& sink : sinks_) {
      sink->BeginTable(table);
      for (const auto& row : rows) sink->Row(row);
      sink->EndTable();
    }
  }

  // Ends the progress line first, so the message starts on a line of its own.
  void Report(const std::string& text) {
    EndProgressLine();
    std::fprintf(stderr, "dbtool: %s\n", text.c_str());
  }

  std::vector<std::unique_ptr<ExportSink>> sinks_;
  std::vector<PresentTable> present_;
  std::vector<const TableInfo*> exported_;
  std::string time_;
  // total_ counts from headers and done_ counts live slots, so the two can differ.
  int32_t total_ = 0, done_ = 0;
  long long exported_records_ = 0;
  bool sound_ = true;
  std::vector<ColumnValue> row_;
  std::vector<std::vector<ColumnValue>> rejected_, info_;
};

}  // namespace

// Usage errors give kUsage. A missing data set, an unsound run or an exception gives kFaulty.
int ExportCommand(const Arguments& args) {
  Options options;
  if (!ParseOptions(args, options)) return kUsage;
  if (!HostFolderExists(options.folder)) {
    std::fprintf(stderr, "dbtool: no folder %s\n", options.folder.c_str());
    return kUsage;
  }
  std::vector<PresentTable> present = PresentTables(options.folder);
  if (present.empty()) {
    std::fprintf(stderr, "dbtool: no data file of either database in %s: nothing exported\n", options.folder.c_str());
    return kFaulty;
  }
  // Building a sink or running the export can throw. The sinks are destroyed while the exception
  // unwinds, and their destructors remove unfinished .partial files.
  try {
    std::vector<std::unique_ptr<ExportSink>> sinks;
    // The SQLite sink comes first, so each row goes to it before the CSV files.
    if (!options.sqlite.empty()) sinks.push_back(SqliteSink(options.sqlite));
    if (!options.csv.empty()) sinks.push_back(CsvSink(options.csv));
    return Export(std::move(sinks), std::move(present)).Run() ? kSound : kFaulty;
  } catch (const std::exception& e) {
    EndProgressLine();
    std::fprintf(stderr, "dbtool: export failed: %s\n", e.what());
    return kFaulty;
  }
}

}  // namespace dbtool
