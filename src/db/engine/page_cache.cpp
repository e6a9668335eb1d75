// The shared page cache.
#include "db/engine/page_cache.h"

#include <cassert>
#include <cstring>

#include "db/engine/key_file.h"
#include "db/engine/key_page_io.h"
#include "db/engine/slot_io.h"

namespace db {
namespace {

PageBuffer buffers[kCacheBuffers];
uint64_t use_clock = 0;
// Disk form of a released page.
uint8_t disk_page[PageSize(MaxKeyLen)];

void Touch(PageBuffer& buffer) { buffer.last_use = ++use_clock; }

// Writes a changed buffer to its owner's file; false when the engine stopped.
bool WriteBack(PageBuffer& buffer) {
  if (!buffer.changed || buffer.owner == nullptr) return true;
  if (!StorePage(*buffer.owner, buffer.number, buffer.page)) return false;
  buffer.changed = false;
  return true;
}

// The least recently used buffer, written back and given up.
PageBuffer* TakeOldest() {
  PageBuffer* oldest = &buffers[0];
  for (PageBuffer& b : buffers)
    if (b.last_use < oldest->last_use) oldest = &b;
  if (!WriteBack(*oldest)) return nullptr;
  oldest->owner = nullptr;
  return oldest;
}

void Empty(PageBuffer& buffer) {
  buffer.page = Page();
  buffer.owner = nullptr;
  buffer.number = 0;
  buffer.changed = false;
  buffer.last_use = 0;
}

}  // namespace

PageBuffer* GetPage(KeyFile& key_file, int32_t n) {
  if (FatalError) return nullptr;
  for (PageBuffer& b : buffers) {
    if (b.owner == &key_file && b.number == n) {
      Touch(b);
      return &b;
    }
  }
  if (n < 1 || n >= key_file.file.SlotCount) {
    Fail(kBadIndexFile, key_file.file.path);
    return nullptr;
  }
  PageBuffer* buffer = TakeOldest();
  if (buffer == nullptr || !LoadPage(key_file, n, buffer->page)) return nullptr;
  buffer->owner = &key_file;
  buffer->number = n;
  buffer->changed = false;
  Touch(*buffer);
  return buffer;
}

PageBuffer* NewPage(KeyFile& key_file) {
  if (FatalError) return nullptr;
  PageBuffer* buffer = TakeOldest();
  if (buffer == nullptr) return nullptr;
  const int32_t n = TakeSlot(key_file.file);
  if (n == 0) return nullptr;
  buffer->owner = &key_file;
  buffer->number = n;
  buffer->changed = false;
  Touch(*buffer);
  return buffer;
}

void MarkChanged(PageBuffer& buffer) {
  assert(buffer.owner != nullptr);
  assert(buffer.page.count >= 0 && buffer.page.count <= kPageEntries);
  if (!FatalError) buffer.changed = true;
}

void ReleasePage(KeyFile& key_file, PageBuffer& buffer) {
  assert(buffer.owner == &key_file);
  // The freed slot keeps the page's last contents behind its chain link;
  // written straight from the buffer, which may hold the only copy.
  EncodePage(buffer.page, key_file.key_length, disk_page);
  buffer.owner = nullptr;
  buffer.changed = false;
  if (!PushFreeSlot(key_file.file, buffer.number, disk_page)) return;
  key_file.file.HeaderLong = key_file.root;
  WriteHeader(key_file.file);
}

void FlushPages(KeyFile& key_file) {
  for (PageBuffer& b : buffers) {
    if (b.owner != &key_file) continue;
    if (!WriteBack(b)) return;
    b.owner = nullptr;
  }
  key_file.file.HeaderLong = key_file.root;
}

void DisownPages(const KeyFile& key_file) {
  for (PageBuffer& b : buffers) {
    if (b.owner != &key_file) continue;
    b.owner = nullptr;
    b.changed = false;
  }
}

void ResetPageCache() {
  // A changed page of another open key file must not be lost.
  for (PageBuffer& b : buffers)
    if (!WriteBack(b)) break;
  DiscardPageCache();
}

void DiscardPageCache() {
  for (PageBuffer& b : buffers) Empty(b);
  use_clock = 0;
}

}  // namespace db
