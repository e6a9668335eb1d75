// Player tables checked from their bytes.
#include "faults/table_soundness.h"

#include <algorithm>

#include "common/byte_fields.h"
#include "common/key_file_reader.h"
#include "common/temp_drives.h"
#include "db/player/player_tables.h"

namespace faults_test {
namespace {

// The live slots of a data file: slot 0 holds the header, whose int32 at
// offset 16 is the record size; a live slot begins with a zero int32.
std::vector<int32_t> LiveSlots(const std::string& bytes) {
  std::vector<int32_t> live;
  if (bytes.size() < 20) return live;
  const int32_t size = testing_support::Int32At(bytes, 16);
  if (size <= 0) return live;
  for (size_t at = size_t(size), s = 1; at + size_t(size) <= bytes.size(); at += size_t(size), ++s)
    if (testing_support::Int32At(bytes, at) == 0) live.push_back(int32_t(s));
  return live;
}

}  // namespace

std::vector<std::string> TableProblems(const std::string& host_folder, int table, bool matching) {
  const db::PlayerTableDef& def = db::PlayerTable(table);
  const std::vector<int32_t> live =
      LiveSlots(testing_support::TempDrives::ReadFile(host_folder + std::string(def.data_file)));
  std::vector<std::string> problems;
  for (int k = 0; k < def.key_count; ++k) {
    const std::string name(def.keys[size_t(k)].file);
    const auto report = testing_support::ReadKeyFile(host_folder + name, def.keys[size_t(k)].length,
                                                     def.keys[size_t(k)].duplicates);
    if (!report.problems.empty()) {
      problems.push_back(name + ": " + report.problems.front());
      continue;
    }
    if (!matching) continue;
    std::vector<int32_t> records;
    for (const auto& entry : report.entries) records.push_back(entry.record);
    std::sort(records.begin(), records.end());
    if (records != live) problems.push_back(name + " does not name exactly the live records");
  }
  return problems;
}

}  // namespace faults_test
