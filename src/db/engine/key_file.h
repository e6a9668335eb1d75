// Key files: B-tree indexes of order 18 over a data file, each entry a key
// text and a record number. A key file is a record file (record_file.h)
// whose slot 0 is the same header, with the root page in HeaderLong, and
// whose other slots are pages (format in key_page.h); freed pages go on the
// free chain. All open key files share one cache of 32 pages
// (page_cache.h).
//
// Entry order: identical key texts are equal, except in a file that allows
// duplicates, where the smaller record number comes first; other texts
// compare byte by byte, unsigned, a text before any longer text it begins.
//
// Every operation that takes a key first cuts the caller's text to the key
// length in place, and returns at once while FatalError is set. LastOk tells
// the outcome.
#pragma once
#include <cstdint>
#include <string>

#include "db/engine/key_page.h"
#include "db/engine/key_page_io.h"
#include "db/engine/record_file.h"

namespace db {

constexpr int kCursorLevels = 16;

struct CursorStep {
  int32_t page = 0;
  int32_t index = 0;  // 0: before entry 1
};

// Control block of an open key file, owned by the caller. A key file must be
// closed before its control block goes; one destroyed while open loses its
// cached changes (its cache buffers are given up).
struct KeyFile {
  RecordFile file;
  bool allow_duplicates = false;
  uint8_t key_length = 0;
  int32_t root = 0;
  int32_t depth = 0;                       // 0: no position
  CursorStep path[kCursorLevels + 1];      // levels 1..16
  bool changed_since_flush = false;        // set by every insert
  PageView page_view;                      // dropped at close

  KeyFile() = default;
  ~KeyFile();
  KeyFile(const KeyFile&) = delete;
  KeyFile& operator=(const KeyFile&) = delete;
};

// Creates an empty key file; a key length above 40 is error 1002.
void CreateKeyFile(KeyFile& key_file, const std::string& path, int key_length, bool allow_duplicates);
// Opens a key file; a stored page size other than the key length's is error
// 1004 unless AdoptComputedSize. Does not touch the page cache.
void OpenKeyFile(KeyFile& key_file, const std::string& path, int key_length, bool allow_duplicates);
// Writes the file's cached changed pages and the header, then closes.
void CloseKeyFile(KeyFile& key_file);
// Writes the file's cached changed pages and the header.
void FlushKeyFile(KeyFile& key_file);

// Adds (key, record); LastOk false when it is already present.
void InsertKey(KeyFile& key_file, int32_t record_number, std::string& key);
// Removes the entry; LastOk false when absent. Without duplicates a record
// number other than 0 must be the entry's. Returns the removed entry's record
// number through record_number.
void RemoveKey(KeyFile& key_file, int32_t& record_number, std::string& key);
// Exact search; sets the cursor. On a file with duplicates it never matches
// and leaves the cursor before the first entry with the key.
void FindKey(KeyFile& key_file, std::string& key, int32_t& record_number);
// Moves the cursor to the next entry (the first after an insert or remove).
void NextKey(KeyFile& key_file, int32_t& record_number, std::string& key);
// The first entry not smaller than key; the key receives the found text
// unless it matched exactly.
void SeekKey(KeyFile& key_file, std::string& key, int32_t& record_number);

}  // namespace db
