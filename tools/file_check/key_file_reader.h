// An independent reader of key files, written from the format tables alone
// (it shares no code with the engine): it reads a closed key file from the
// host file system, read-only, and checks it page by page. The tests and
// dbtool's check both rely on it, so it must never trust what it reads.
//
//   Slot 0: FreeHead int32 @0, FreeCount int32 @4, root int32 @8,
//           stamp uint16 @12, version uint16 @14, slot size int32 @16.
//   Page:   item count uint8 @0, left page int32 @1, then 36 entries of
//           L + 9 bytes: record int32, right page int32, key length uint8,
//           L key bytes. Page size 36 × L + 329. Little-endian throughout.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace file_check {

struct KeyEntry {
  std::string key;
  int32_t record = 0;
  bool operator==(const KeyEntry&) const = default;
};

struct KeyFileReport {
  std::vector<std::string> problems;  // empty for a sound file
  std::vector<KeyEntry> entries;      // in tree order
  std::vector<KeyEntry> inner_entries;  // those of pages that are not leaves, in tree order
  int32_t free_head = 0;
  int32_t free_count = 0;
  int32_t root = 0;
  uint16_t stamp = 0;
  uint16_t version = 0;
  int32_t slot_size = 0;
  int32_t slot_count = 0;             // slot 0 included
  int tree_pages = 0;
  int height = 0;                     // 0 for an empty tree
  std::vector<int32_t> free_pages;    // in chain order
  std::vector<int> page_counts;       // item count of each tree page, root first, by level

  bool sound() const { return problems.empty(); }
  std::string Describe() const;       // the problems, one a line
};

// Reads and checks the key file at a host path: the header (slot size, root
// in range), item counts (18..36 except the root), key lengths, order within
// and across pages, every leaf at one depth, no page reached twice, the free
// chain (in range, no cycle, its length = FreeCount), free pages on the chain
// and nowhere else, and every page either in the tree or on the chain.
KeyFileReport ReadKeyFile(const std::string& host_path, int key_length, bool allow_duplicates);

}  // namespace file_check
