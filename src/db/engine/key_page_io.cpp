// Key pages through the mapped view or positioned transfers.
#include "db/engine/key_page_io.h"

#include <algorithm>
#include <cassert>

#include "db/engine/key_file.h"
#include "db/engine/slot_io.h"
#include "platform/error_codes.h"

namespace db {
namespace {

// Disk form of one page, for positioned transfers.
uint8_t transfer_page[PageSize(MaxKeyLen)];

// A 32-bit process keeps most of its address space for other things; pages
// beyond this many bytes of a file are moved positioned there.
constexpr int64_t kMostViewBytes = sizeof(void*) == 4 ? int64_t(64) << 20 : int64_t(1) << 40;

bool Mappable(const KeyFile& key_file) { return !PositionedKeyPages && !key_file.page_view.refused; }

// Makes the view cover every whole slot of the file (up to the limit).
void Remap(KeyFile& key_file, int32_t slots) {
  PageView& v = key_file.page_view;
  if (v.view.Map(key_file.file.os_file, int64_t(slots) * key_file.file.slot_size)) {
    v.slots = slots;
    return;
  }
  v.slots = 0;
  v.refused = true;
}

// Whether page n lies inside the view, made anew first when the file has
// grown a step beyond it.
bool InView(KeyFile& key_file, int32_t n) {
  assert(n >= 1);
  PageView& v = key_file.page_view;
  if (n < v.slots) return true;
  if (!Mappable(key_file)) return false;
  const int64_t slot_size = key_file.file.slot_size;
  const auto whole = int32_t(std::min(key_file.file.file_size, kMostViewBytes) / slot_size);
  const int32_t step = std::max(1, v.slots / 8);
  if (n >= whole || whole < v.slots + step) return false;
  Remap(key_file, whole);
  return n < v.slots;
}

int64_t SlotOffset(const KeyFile& key_file, int32_t n) { return int64_t(n) * key_file.file.slot_size; }

// A transfer through the view that failed, reported as a positioned one is.
bool ViewTransferFailed(KeyFile& key_file) {
  IoError = platform::TakeIoResult();
  CheckError(key_file.file.path);
  return false;
}

}  // namespace

bool LoadPage(KeyFile& key_file, int32_t n, Page& page) {
  if (FatalError) return false;
  const uint8_t* disk = transfer_page;
  if (InView(key_file, n)) {
    disk = key_file.page_view.view.ForReading(SlotOffset(key_file, n), key_file.file.slot_size);
    if (disk == nullptr) return ViewTransferFailed(key_file);
  } else if (!ReadSlot(key_file.file, n, transfer_page)) {
    return false;
  }
  if (!DecodePage(disk, key_file.key_length, page)) {
    Fail(kBadIndexFile, key_file.file.path);
    return false;
  }
  return true;
}

bool StorePage(KeyFile& key_file, int32_t n, const Page& page) {
  if (FatalError) return false;
  if (InView(key_file, n)) {
    uint8_t* disk = key_file.page_view.view.ForWriting(SlotOffset(key_file, n), key_file.file.slot_size);
    if (disk == nullptr) return ViewTransferFailed(key_file);
    EncodePage(page, key_file.key_length, disk);
    return true;
  }
  if (Mappable(key_file) && !FillToSlot(key_file.file, n)) return false;
  EncodePage(page, key_file.key_length, transfer_page);
  return WriteSlot(key_file.file, n, transfer_page);
}

bool SyncPageView(KeyFile& key_file) {
  if (FatalError) return false;
  IoError = key_file.page_view.view.Flush() ? 0 : platform::TakeIoResult();
  platform::TakeIoResult();
  CheckError(key_file.file.path);
  return !FatalError;
}

void DropPageView(KeyFile& key_file) {
  key_file.page_view.view.Unmap();
  key_file.page_view.slots = 0;
  key_file.page_view.refused = false;
}

}  // namespace db
