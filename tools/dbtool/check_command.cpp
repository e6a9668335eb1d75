// dbtool check DIR: every data file and key file of both databases found in
// the folder, read directly and read-only, each with one line of verdict.
#include <cstdio>
#include <optional>

#include "commands.h"
#include "data_file.h"
#include "host_folder.h"
#include "key_check.h"
#include "link_check.h"
#include "stored_record.h"
#include "table_catalog.h"
#include "db/engine/record_file.h"
#include "db/records/record_dictionary.h"

namespace dbtool {
namespace {

constexpr size_t kProblemsListed = 20;

struct FileVerdict {
  std::string name;
  std::string summary;
  std::vector<std::string> problems;
  std::vector<std::string> notes;
};

struct Totals {
  int files = 0;
  int faulty = 0;
};

void Print(const FileVerdict& v, Totals& totals) {
  ++totals.files;
  if (!v.problems.empty()) ++totals.faulty;
  const std::string verdict =
      v.problems.empty() ? "OK" : std::to_string(v.problems.size()) + (v.problems.size() == 1 ? " problem" : " problems");
  std::printf("%-13s %-11s %s\n", v.name.c_str(), verdict.c_str(), v.summary.c_str());
  for (size_t i = 0; i < v.problems.size() && i < kProblemsListed; ++i) std::printf("  - %s\n", v.problems[i].c_str());
  if (v.problems.size() > kProblemsListed)
    std::printf("  - ... and %zu more\n", v.problems.size() - kProblemsListed);
  for (const std::string& note : v.notes) std::printf("  note: %s\n", note.c_str());
}

// The records of one table through the record check, with the keys each
// valid one ought to have.
struct RecordScan {
  std::vector<ExpectedKeys> expected;  // by key file
  std::vector<int32_t> damaged;
  std::vector<std::string> orphans;  // valid records whose parent is gone
  int32_t highest = 0;
  int32_t highest_record = 0;
};

RecordScan ScanRecords(const TableInfo& table, const DataFileReport& data, const LinkCheck& links,
                       FileVerdict& verdict) {
  RecordScan scan;
  scan.expected.resize(table.keys.size());
  for (int32_t s : data.live) {
    const StoredRecord record = CheckStoredRecord(table, data.Slot(s));
    if (!record.valid) {
      scan.damaged.push_back(s);
      verdict.problems.push_back("record " + std::to_string(s) + " is damaged (" + record.mismatches + ")");
      continue;
    }
    const std::vector<std::string> keys = RecordKeys(table, s, data.slot_size, record);
    for (size_t k = 0; k < keys.size(); ++k) scan.expected[k][s] = keys[k];
    const std::string orphan = links.Orphan(table, s, keys);
    if (!orphan.empty()) scan.orphans.push_back(orphan);
    const int32_t number = NumberingValue(table, record);
    if (table.numbering_field != 0 && (scan.highest_record == 0 || number > scan.highest)) {
      scan.highest = number;
      scan.highest_record = s;
    }
  }
  return scan;
}

// Children whose parent is gone are notes, not problems: the repair, which
// drops a damaged parent, keeps its children, and a repaired database must
// check sound.
void NoteOrphans(const RecordScan& scan, FileVerdict& verdict) {
  for (size_t i = 0; i < scan.orphans.size() && i < kProblemsListed; ++i) verdict.notes.push_back(scan.orphans[i]);
  if (scan.orphans.size() > kProblemsListed)
    verdict.notes.push_back("... and " + std::to_string(scan.orphans.size() - kProblemsListed) +
                            " more records without their parent");
}

void CheckHighestNumber(const TableInfo& table, const DataFileReport& data, const RecordScan& scan,
                        FileVerdict& verdict) {
  if (table.numbering_field == 0 || scan.highest_record == 0 || data.header_long >= scan.highest) return;
  verdict.problems.push_back("the header's highest number is " + std::to_string(data.header_long) + ", record " +
                             std::to_string(scan.highest_record) + " holds " + std::to_string(scan.highest));
}

void CheckStamp(const TableInfo& table, const DataFileReport& data, std::optional<uint16_t> set_stamp,
                FileVerdict& verdict) {
  // PLCHANGE lives in the lookup folder: its own file set.
  namespace d = db::dictionary;
  if (table.database != Database::kPlayer || table.number == d::kPlayern || table.number == d::kPlchange) return;
  if (!set_stamp || *set_stamp == 0 || data.stamp == 0 || data.stamp == *set_stamp) return;
  verdict.problems.push_back("file-set stamp " + std::to_string(data.stamp) + " differs from PLAYERN.DAT's " +
                             std::to_string(*set_stamp));
}

void CheckKeys(const std::string& folder, const TableInfo& table, const DataFileReport& data,
               const RecordScan& scan, Totals& totals) {
  for (size_t k = 0; k < table.keys.size(); ++k) {
    const KeyInfo& key = table.keys[k];
    FileVerdict verdict{key.file, "", {}, {}};
    const std::string host = FindHostFile(folder, key.file);
    if (host.empty()) {
      verdict.problems.push_back("missing: the table cannot be opened without it");
    } else {
      const KeyFileResult result = CheckKeyFile(host, key, data, scan.expected[k], scan.damaged);
      verdict.problems = result.problems;
      verdict.summary = std::to_string(result.entries) + " keys, depth " + std::to_string(result.height);
    }
    Print(verdict, totals);
  }
}

void CheckTable(const std::string& folder, const TableInfo& table, const std::string& host,
                std::optional<uint16_t> set_stamp, const LinkCheck& links, Totals& totals) {
  const DataFileReport data = ReadDataFile(host, table);
  FileVerdict verdict{table.data_file, "", data.problems, data.notes};
  RecordScan scan;
  scan.expected.resize(table.keys.size());
  if (data.framed) {
    scan = ScanRecords(table, data, links, verdict);
    NoteOrphans(scan, verdict);
    CheckHighestNumber(table, data, scan, verdict);
    CheckStamp(table, data, set_stamp, verdict);
    verdict.summary = std::to_string(data.live.size()) + " records, " + std::to_string(data.free_count) + " free";
  }
  Print(verdict, totals);
  CheckKeys(folder, table, data, scan, totals);
}

// PLAYERN.DAT's file-set stamp, when it can be read.
std::optional<uint16_t> FileSetStamp(const std::string& folder) {
  const TableInfo& playern = AllTables().front();
  const std::string host = FindHostFile(folder, playern.data_file);
  if (host.empty()) return std::nullopt;
  const DataFileReport data = ReadDataFile(host, playern);
  if (data.bytes.size() < size_t(db::kHeaderSize)) return std::nullopt;
  return data.stamp;
}

}  // namespace

int CheckCommand(const Arguments& args) {
  if (args.size() != 1) return kUsage;
  const std::string& folder = args[0];
  if (!HostFolderExists(folder)) {
    std::fprintf(stderr, "dbtool: no folder %s\n", folder.c_str());
    return kUsage;
  }
  const std::optional<uint16_t> set_stamp = FileSetStamp(folder);
  const LinkCheck links(folder);
  Totals totals;
  for (const TableInfo& table : AllTables()) {
    const std::string host = FindHostFile(folder, table.data_file);
    if (!host.empty()) CheckTable(folder, table, host, set_stamp, links, totals);
  }
  if (totals.files == 0) {
    std::printf("no data file of either database in %s\n", folder.c_str());
    return kFaulty;
  }
  std::printf("%d files checked: %d sound, %d with problems\n", totals.files, totals.files - totals.faulty,
              totals.faulty);
  return totals.faulty == 0 ? kSound : kFaulty;
}

}  // namespace dbtool
