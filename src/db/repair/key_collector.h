// The keys of one table as the repair gathers them during its scan, and
// their loading into the empty key files once the scan is over.
//
// Whether a record's keys can go in is decided at once, in slot order: a
// key of a file without duplicates that an earlier kept record already has
// rejects the record (and none of its keys is kept). Files with duplicates
// take every key. The kept entries are then sorted and loaded file by file
// bottom-up (key_bulk_load.h), full pages written in blocks: the files come
// out holding exactly the entries that inserting record by record would
// leave, in the smallest tree.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "db/engine/key_file.h"

namespace db::repair {

inline constexpr int kMaxRepairKeys = 3;
using KeyTexts = std::array<std::string, kMaxRepairKeys>;

class KeyCollector {
 public:
  // The table's key files 1..count, empty and open.
  KeyCollector(std::array<KeyFile*, kMaxRepairKeys> files, int count);

  // Cuts each text to its file's key length. True when none of the record's
  // keys is taken in a file without duplicates; its keys are then kept for
  // the record number.
  bool Accept(KeyTexts& keys, int32_t record_number);

  // Loads the kept entries of every file in key order. LastOk tells
  // whether all went in.
  void LoadAll();

  // The bytes a key file of that many entries takes when LoadAll builds
  // it, the header slot included.
  static int64_t MostFileBytes(int64_t entries, int key_length);

 private:
  struct Entries {
    KeyFile* file = nullptr;
    int stride = 0;              // a length byte and the key length
    std::vector<char> texts;     // entry i at i × stride
    std::vector<int32_t> records;
    std::unordered_set<std::string> taken;  // files without duplicates only

    // Entry a against entry b in key order: negative, 0 or positive.
    int Compare(size_t a, size_t b) const;
  };
  void Load(Entries& entries);

  std::array<Entries, kMaxRepairKeys> entries_;
  int count_;
};

}  // namespace db::repair
