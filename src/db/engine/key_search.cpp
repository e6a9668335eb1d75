// FindKey, NextKey and SeekKey: the cursor walks.
//
// The cursor is a path of (page, index) steps from the root. Index i at a
// level means "after entry i of that page", 0 before entry 1; NextKey
// continues from the subtree right of that entry, or with the entry after it.
#include <cstring>

#include "db/engine/key_tree.h"
#include "db/engine/page_cache.h"

namespace db {
namespace {

// Pushes a page on the cursor path; a path deeper than 16 levels (which a
// cycle between pages also makes) is damage.
bool Push(KeyFile& key_file, int32_t page, int32_t index) {
  if (key_file.depth >= kCursorLevels) {
    FailIndex(key_file);
    return false;
  }
  key_file.depth++;
  key_file.path[key_file.depth] = {page, index};
  return true;
}

// Drops the levels whose subtree lies wholly after the search position.
void BackUpAfterMiss(KeyFile& key_file) {
  while (key_file.depth > 1 && key_file.path[key_file.depth].index == 0) key_file.depth--;
  if (key_file.path[key_file.depth].index == 0) key_file.depth = 0;
}

}  // namespace

void FindKey(KeyFile& key_file, std::string& key, int32_t& record_number) {
  if (FatalError) return;
  CutKey(key_file, key);
  LastOk = false;
  key_file.depth = 0;
  int32_t page = key_file.root;
  bool matched = false;
  while (page != 0 && !matched) {
    if (!Push(key_file, page, 0)) return;
    const PageBuffer* buffer = GetPage(key_file, page);
    if (buffer == nullptr) return;
    const PageSearch found = SearchPage(key_file, buffer->page, key, 0);
    if (found.match) {
      record_number = buffer->page.at(found.hi).record;
      LastOk = matched = true;
    }
    key_file.path[key_file.depth].index = found.hi;
    page = buffer->page.child(found.hi);
  }
  if (!matched && key_file.depth > 0) BackUpAfterMiss(key_file);
}

void NextKey(KeyFile& key_file, int32_t& record_number, std::string& key) {
  if (FatalError) return;
  const PageBuffer* buffer = nullptr;
  int32_t next = key_file.root;
  if (key_file.depth > 0) {
    const CursorStep& at = key_file.path[key_file.depth];
    buffer = GetPage(key_file, at.page);
    if (buffer == nullptr) return;
    if (at.index > buffer->page.count) return FailIndex(key_file);
    next = buffer->page.child(at.index);
  }
  while (next != 0) {
    if (!Push(key_file, next, 0)) return;
    buffer = GetPage(key_file, next);
    if (buffer == nullptr) return;
    next = buffer->page.left;
  }
  if (key_file.depth > 0) {
    while (key_file.depth > 1 && key_file.path[key_file.depth].index >= buffer->page.count) {
      key_file.depth--;
      buffer = GetPage(key_file, key_file.path[key_file.depth].page);
      if (buffer == nullptr) return;
    }
    CursorStep& at = key_file.path[key_file.depth];
    if (at.index < buffer->page.count) {
      at.index++;
      const PageEntry& entry = buffer->page.at(at.index);
      record_number = entry.record;
      key.assign(reinterpret_cast<const char*>(entry.key), entry.length);
    } else {
      key_file.depth = 0;
    }
  }
  LastOk = key_file.depth != 0;
}

void SeekKey(KeyFile& key_file, std::string& key, int32_t& record_number) {
  FindKey(key_file, key, record_number);
  if (!LastOk && !FatalError) NextKey(key_file, record_number, key);
}

}  // namespace db
