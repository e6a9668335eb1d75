// Conversion of key pages between the disk form and the in-memory form.
#include "db/engine/key_page.h"

#include <algorithm>
#include <cstring>

#include "db/engine/little_endian.h"

namespace db {
namespace {

// 4 bytes of record, 4 bytes of right page and 1 length byte before the key bytes.
constexpr int kEntryFixed = 9;   // record, right page, key length
// 1 count byte and a 4-byte left page.
constexpr int kPageFixed = 5;    // item count, left page

}  // namespace

bool DecodePage(const uint8_t* disk, int key_length, Page& page) {
  assert(key_length >= 0 && key_length <= MaxKeyLen);
  page.count = disk[0];
  page.left = LoadInt32(disk + 1);
  // The count is a single byte, so only values 37 to 255 are rejected.
  if (page.count > kPageEntries) return false;
  const uint8_t* p = disk + kPageFixed;
  // All 36 entries are read, unused ones too, so that a page encoded back keeps their bytes.
  for (int i = 0; i < kPageEntries; ++i, p += kEntryFixed + key_length) {
    PageEntry& e = page.entries[i];
    e.record = LoadInt32(p);
    e.right = LoadInt32(p + 4);
    e.length = p[8];
    // Clamping unused entries keeps every length within L, the range comparisons and encoding rely
    // on.
    if (e.length > key_length) {
      if (i < page.count) return false;
      e.length = uint8_t(key_length);
    }
    // All L bytes are copied whatever the entry's length.
    std::memcpy(e.key, p + kEntryFixed, size_t(key_length));
  }
  return true;
}

void EncodePage(const Page& page, int key_length, uint8_t* disk) {
  assert(key_length >= 0 && key_length <= MaxKeyLen);
  assert(page.count >= 0 && page.count <= kPageEntries);
  disk[0] = uint8_t(page.count);
  StoreInt32(disk + 1, page.left);
  uint8_t* p = disk + kPageFixed;
  // All 36 entries are written, so every page fills its slot. For L = 10 the entry stride is 19,
  // giving 5 + 36 × 19 = 689 = PageSize(10).
  for (int i = 0; i < kPageEntries; ++i, p += kEntryFixed + key_length) {
    const PageEntry& e = page.entries[i];
    StoreInt32(p, e.record);
    StoreInt32(p + 4, e.right);
    p[8] = uint8_t(std::min<int>(e.length, key_length));
    std::memcpy(p + kEntryFixed, e.key, size_t(key_length));
  }
}

}  // namespace db
