// Renewal of a data file that ends inside its header slot, or whose header
// was never written.
//
// The new file's slot 0: a fresh header (empty free chain, HeaderLong 0, the
// record size), the old stamp and format version where the old file still
// held them, and the old bytes after the header as far as they reach.
#include "db/repair/unreadable_data_file.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "db/engine/little_endian.h"
#include "db/engine/record_file.h"
#include "platform/error_codes.h"
#include "platform/file.h"

namespace db::repair {
namespace {

// The header words a renewed file keeps when the old file still holds them:
// the file-set stamp (word 1) and the format version (word 2).
constexpr int kWordOffsets[] = {header_offset::kStamp, header_offset::kVersion};

}  // namespace

Renewal RenewUnreadableDataFile(const std::string& path, int32_t slot_size, int32_t fresh_size) {
  assert(slot_size >= kMinRecordSize && slot_size <= MaxDataRecSize);
  std::array<uint8_t, MaxDataRecSize> old{};
  int32_t length = 0;
  Renewal renewal = Renewal::kNone;
  {
    platform::File file = platform::File::Open(path, platform::Access::kRead);
    const int64_t size = file.is_open() ? file.Size() : -1;
    if (size >= 0) length = file.ReadAt(0, old.data(), int32_t(std::min<int64_t>(size, slot_size)));
    platform::TakeIoResult();
    if (size < 0 || length < 0) return Renewal::kNone;
    if (size < slot_size) renewal = Renewal::kShort;
    else if (std::all_of(old.begin(), old.begin() + kHeaderSize, [](uint8_t b) { return b == 0; }))
      renewal = Renewal::kHeaderNeverWritten;
    if (renewal == Renewal::kNone) return renewal;
  }
  // Nothing of a header never written is kept.
  if (renewal == Renewal::kHeaderNeverWritten) length = 0;
  RecordFile fresh;
  CreateRecordFile(fresh, path, fresh_size);
  if (!LastOk) return Renewal::kNone;
  if (length > kHeaderSize) {
    std::array<uint8_t, MaxDataRecSize> slot{};
    ReadRecord(fresh, 0, slot.data());
    std::copy(old.begin() + kHeaderSize, old.begin() + std::min(length, fresh.slot_size), slot.begin() + kHeaderSize);
    WriteRecord(fresh, 0, slot.data());
  }
  for (int word = 1; word <= 2; ++word) {
    const int at = kWordOffsets[word - 1];
    if (length >= at + 2) SetHeaderWord(fresh, LoadUint16(old.data() + at), word);
  }
  CloseRecordFile(fresh);
  return renewal;
}

}  // namespace db::repair
