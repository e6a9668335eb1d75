// Steps shared by the key-file operations: cutting keys, the entry order and
// the search inside one page.
#pragma once
#include <cstdint>
#include <string>

#include "db/engine/key_file.h"

namespace db {

// Cuts the caller's key to the file's key length.
void CutKey(const KeyFile& key_file, std::string& key);

// Entry order of (key, record) against an entry: negative, 0 or positive.
int CompareEntry(const KeyFile& key_file, const std::string& key, int32_t record, const PageEntry& entry);

// Binary search of one page. `hi` is the entry the search ends after (0:
// before entry 1), so the subtree to follow is page.child(hi); on a match hi
// is the matching entry.
struct PageSearch {
  bool match = false;
  int hi = 0;
};
PageSearch SearchPage(const KeyFile& key_file, const Page& page, const std::string& key, int32_t record);

// Reports the key file as damaged (1004).
void FailIndex(KeyFile& key_file);

// Makes an entry of a key and a record number.
PageEntry MakeEntry(const std::string& key, int32_t record, int32_t right);

}  // namespace db
