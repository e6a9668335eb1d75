// Key files against their data file.
#include "key_check.h"

#include <algorithm>
#include <set>

#include "file_check/key_file_reader.h"
#include "text_escape.h"

namespace dbtool {
namespace {

// Describes one tree entry in problem texts, e.g. key "SMITH" -> record 12.
std::string Entry(const file_check::KeyEntry& e) {
  return "key " + Quoted(e.key) + " -> record " + std::to_string(e.record);
}

// Keys that two or more records share in a key file without duplicates:
// only one of them can be there.
std::set<std::string> SharedKeys(const ExpectedKeys& expected, KeyFileResult& result) {
  // Each key is mapped to the first record carrying it. A later record with the same key is
  // reported together with that first one: records 3, 9 and 12 all keyed "SMITH" give "3 and 9"
  // and "3 and 12", and the key goes into the shared set once.
  std::map<std::string, int32_t> first;
  std::set<std::string> shared;
  for (const auto& [record, key] : expected) {
    const auto [it, fresh] = first.emplace(key, record);
    if (fresh) continue;
    shared.insert(key);
    result.problems.push_back("records " + std::to_string(it->second) + " and " + std::to_string(record) +
                              " share key " + Quoted(key) + " in a key file without duplicates");
  }
  return shared;
}

// What is wrong with an entry, or "" when it is the record's own key.
std::string EntryProblem(const file_check::KeyEntry& e, const DataFileReport& data, const ExpectedKeys& expected,
                         std::set<int32_t>& matched) {
  // The checks run in order and the first failure is the one reported: past the end, free slot,
  // not a live record, wrong key, then a second entry.
  if (!data.InFile(e.record))
    return Entry(e) + ": outside the data file (" + std::to_string(data.slot_count) + " slots)";
  if (data.slots[size_t(e.record)] == SlotState::kFree) return Entry(e) + ": a free slot";
  const auto own = expected.find(e.record);
  // expected holds only valid live records, so an entry pointing at any other occupied slot ends
  // here.
  if (own == expected.end()) return Entry(e) + ": not a live record";
  if (own->second != e.key) return Entry(e) + ": the record's key is " + Quoted(own->second);
  // The first entry that matches a record claims it in matched; any later matching entry for the
  // same record is flagged.
  if (!matched.insert(e.record).second) return Entry(e) + ": a second entry for the record";
  return "";
}

}  // namespace

KeyFileResult CheckKeyFile(const std::string& host_path, const KeyInfo& key, const DataFileReport& data,
                           const ExpectedKeys& expected, const std::vector<int32_t>& damaged) {
  KeyFileResult result;
  const file_check::KeyFileReport tree = file_check::ReadKeyFile(host_path, key.length, key.duplicates);
  result.problems = tree.problems;
  result.entries = int(tree.entries.size());
  result.height = tree.height;
  // Without a readable frame of the data file, the entries cannot be set against slots, so only
  // the tree's own problems are returned.
  if (!data.framed) return result;
  // When the key file allows duplicates, records that share a key are normal, and no key is
  // exempted from the missing-key check.
  const std::set<std::string> shared = key.duplicates ? std::set<std::string>{} : SharedKeys(expected, result);
  const std::set<int32_t> skip(damaged.begin(), damaged.end());
  std::set<int32_t> matched;
  for (const file_check::KeyEntry& e : tree.entries) {
    // Entries pointing at damaged records are skipped; those records are reported with the data
    // file.
    if (skip.count(e.record)) continue;
    const std::string problem = EntryProblem(e, data, expected, matched);
    if (!problem.empty()) result.problems.push_back(problem);
  }
  // A shared key is not reported as missing, because only one of the records sharing it can be
  // present, and SharedKeys has already reported the clash.
  for (const auto& [record, text] : expected) {
    if (!matched.count(record) && !shared.count(text))
      result.problems.push_back("record " + std::to_string(record) + " lacks its key " + Quoted(text));
  }
  return result;
}

}  // namespace dbtool
