// dbtool dump DIR TABLE [--by-key N]: the live records of a table as text,
// one line a record, fields separated by tabs under a header line of field
// names; in slot order, or in the order of key file N.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "data_file.h"
#include "file_check/key_file_reader.h"
#include "host_folder.h"
#include "record_as_read.h"
#include "stored_record.h"
#include "table_catalog.h"
#include "text_escape.h"

namespace dbtool {
namespace {

void PrintHeader(const db::RecordLayout& layout) {
  std::string line = "RECORD";
  for (int i = 1; i <= layout.FieldCount(); ++i) line += "\t" + ColumnName(layout, i);
  std::printf("%s\n", line.c_str());
}

// A record that passes the record check is shown as a read gives it (an
// older format brought to the current layout); a damaged one as stored.
void PrintRecord(const TableInfo& table, int32_t record, std::span<const uint8_t> slot) {
  const bool valid = CheckStoredRecord(table, slot).valid;
  const std::vector<uint8_t> read = valid ? RecordAsRead(table, slot) : std::vector<uint8_t>();
  const std::span<const uint8_t> shown = valid ? std::span<const uint8_t>(read) : slot;
  std::string line = std::to_string(record);
  for (int i = 1; i <= table.layout->FieldCount(); ++i) line += "\t" + Printable(FieldText(*table.layout, i, shown));
  std::printf("%s\n", line.c_str());
}

bool ParseKeyNumber(const Arguments& args, const TableInfo& table, int& key) {
  if (args.size() == 2) return true;
  if (args.size() != 4 || args[2] != "--by-key") return false;
  char* end = nullptr;
  const long n = std::strtol(args[3].c_str(), &end, 10);
  if (args[3].empty() || *end != '\0' || n < 1 || n > long(table.keys.size())) {
    std::fprintf(stderr, "dbtool: %s has key files 1 to %zu\n", table.name.c_str(), table.keys.size());
    return false;
  }
  key = int(n);
  return true;
}

// Prints the records in the key file's order; entries that point at no
// live record are reported on stderr. False when there was such an entry.
bool DumpByKey(const std::string& folder, const TableInfo& table, int key, const DataFileReport& data) {
  const KeyInfo& key_info = table.keys[size_t(key - 1)];
  const std::string host = FindHostFile(folder, key_info.file);
  if (host.empty()) {
    std::fprintf(stderr, "dbtool: no key file %s\n", key_info.file.c_str());
    return false;
  }
  const file_check::KeyFileReport report = file_check::ReadKeyFile(host, key_info.length, key_info.duplicates);
  for (const std::string& problem : report.problems) std::fprintf(stderr, "dbtool: %s: %s\n", key_info.file.c_str(), problem.c_str());
  bool sound = report.sound();
  for (const file_check::KeyEntry& e : report.entries) {
    if (data.InFile(e.record) && data.slots[size_t(e.record)] == SlotState::kLive) {
      PrintRecord(table, e.record, data.Slot(e.record));
    } else {
      std::fprintf(stderr, "dbtool: key %s points at record %d, not a live record\n", Quoted(e.key).c_str(),
                   int(e.record));
      sound = false;
    }
  }
  return sound;
}

}  // namespace

int DumpCommand(const Arguments& args) {
  if (args.size() < 2) return kUsage;
  const std::string& folder = args[0];
  const TableInfo* table = FindTable(args[1]);
  if (!table) {
    std::fprintf(stderr, "dbtool: no table %s\n", args[1].c_str());
    return kUsage;
  }
  int key = 0;
  if (!ParseKeyNumber(args, *table, key)) return kUsage;
  const std::string host = FindHostFile(folder, table->data_file);
  if (host.empty()) {
    std::fprintf(stderr, "dbtool: no %s in %s\n", table->data_file.c_str(), folder.c_str());
    return kFaulty;
  }
  const DataFileReport data = ReadDataFile(host, *table);
  for (const std::string& problem : data.problems)
    std::fprintf(stderr, "dbtool: %s: %s\n", table->data_file.c_str(), problem.c_str());
  if (!data.framed) return kFaulty;
  PrintHeader(*table->layout);
  if (key != 0) return DumpByKey(folder, *table, key, data) ? kSound : kFaulty;
  for (int32_t s : data.live) PrintRecord(*table, s, data.Slot(s));
  return kSound;
}

}  // namespace dbtool
