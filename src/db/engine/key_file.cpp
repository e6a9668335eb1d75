// Opening, creating, flushing and closing key files; the entry order and
// the page search.
#include "db/engine/key_file.h"

#include <algorithm>
#include <cstring>

#include "db/engine/key_tree.h"
#include "db/engine/page_cache.h"
#include "db/engine/slot_io.h"

namespace db {
namespace {

// Runs even when the create or open just failed, and takes the root from the header as it was
// loaded. A depth of 0 makes the next cursor step start over from the root.
void StartTree(KeyFile& key_file, int key_length, bool allow_duplicates) {
  key_file.allow_duplicates = allow_duplicates;
  key_file.key_length = uint8_t(key_length);
  key_file.root = key_file.file.HeaderLong;
  key_file.depth = 0;
  key_file.changed_since_flush = false;
}

}  // namespace

KeyFile::~KeyFile() { DisownPages(*this); }

void CreateKeyFile(KeyFile& key_file, const std::string& path, int key_length, bool allow_duplicates) {
  if (FatalError) return;
  // Gives up the cache buffers and the page view of any file this control block held before, so
  // its pages cannot be taken for pages of the new file.
  DisownPages(key_file);
  DropPageView(key_file);
  // Cleared so that the error check during the create reports only this create's failure.
  IoError = 0;
  if (key_length < 0 || key_length > MaxKeyLen) {
    LastOk = false;
    Fail(kKeyTooLong, path);
    return;
  }
  LastOk = CreateSlots(key_file.file, path, PageSize(key_length));
  StartTree(key_file, key_length, allow_duplicates);
}

void OpenKeyFile(KeyFile& key_file, const std::string& path, int key_length, bool allow_duplicates) {
  if (FatalError) return;
  DisownPages(key_file);
  DropPageView(key_file);
  // Unlike CreateKeyFile, a bad length is clamped instead of failing. The page size derived from
  // it is what the stored size is checked against, with error 1004.
  key_length = std::clamp(key_length, 0, MaxKeyLen);
  OpenSlots(key_file.file, path, PageSize(key_length), kBadIndexFile);
  StartTree(key_file, key_length, allow_duplicates);
}

void FlushKeyFile(KeyFile& key_file) {
  if (FatalError) return;
  FlushPages(key_file);
  WriteHeader(key_file.file);
  key_file.changed_since_flush = false;
}

void CloseKeyFile(KeyFile& key_file) {
  if (FatalError) return;
  // The header is written even when each change flushed it, so the root is
  // always current on disk.
  FlushKeyFile(key_file);
  if (SyncAtClose && !SyncPageView(key_file)) return;
  DropPageView(key_file);
  CloseSlots(key_file.file);
}

// For example, with key length 10, a 12-byte text keeps its first 10 bytes. The caller's string is
// changed.
void CutKey(const KeyFile& key_file, std::string& key) {
  if (key.size() > key_file.key_length) key.resize(key_file.key_length);
}

// For example, "AB" against "ABC" compares equal over 2 bytes and is then smaller by length. Equal
// texts compare equal without duplicates, or when the record numbers match.
int CompareEntry(const KeyFile& key_file, const std::string& key, int32_t record, const PageEntry& entry) {
  const size_t n = std::min<size_t>(key.size(), entry.length);
  const int c = std::memcmp(key.data(), entry.key, n);
  if (c != 0) return c;
  if (key.size() != entry.length) return key.size() < entry.length ? -1 : 1;
  if (!key_file.allow_duplicates || record == entry.record) return 0;
  return record < entry.record ? -1 : 1;
}

// On a match both bounds move past k, so lo - hi becomes 2. Otherwise hi ends as the count of
// smaller entries, which is the child to descend into. For example, with entries 10, 20, 30 and
// key 25, the search ends with hi = 2, so the descent goes to entry 2's right page. Key 20 matches
// at 2, and an empty page gives hi = 0.
PageSearch SearchPage(const KeyFile& key_file, const Page& page, const std::string& key, int32_t record) {
  assert(page.count >= 0 && page.count <= kPageEntries);
  int lo = 1, hi = page.count, k = 0;
  while (lo <= hi) {
    k = (lo + hi) / 2;
    const int c = CompareEntry(key_file, key, record, page.at(k));
    if (c <= 0) hi = k - 1;
    if (c >= 0) lo = k + 1;
  }
  PageSearch result;
  result.match = lo - hi > 1;
  result.hi = result.match ? k : hi;
  return result;
}

void FailIndex(KeyFile& key_file) { Fail(kBadIndexFile, key_file.file.path); }

// Key bytes past the length stay zero from PageEntry's defaults.
PageEntry MakeEntry(const std::string& key, int32_t record, int32_t right) {
  assert(key.size() <= size_t(MaxKeyLen));
  PageEntry e;
  e.record = record;
  e.right = right;
  e.length = uint8_t(key.size());
  std::memcpy(e.key, key.data(), key.size());
  return e;
}

}  // namespace db
