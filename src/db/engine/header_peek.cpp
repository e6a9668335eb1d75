// Reads and writes of single header values in files that are not open
// through the engine. Failures here are answers (0, or nothing written),
// never reports: the pending I/O result is cleared again.
#include "db/engine/header_peek.h"

#include "db/engine/little_endian.h"
#include "platform/error_codes.h"
#include "platform/file.h"

namespace db {
namespace {

// The int32 at the offset of an open file, 0 when it cannot be read.
int32_t ReadInt(platform::File& file, int offset) {
  uint8_t bytes[4];
  if (file.ReadAt(offset, bytes, 4) != 4) return 0;
  return LoadInt32(bytes);
}

int32_t UsedCountOf(platform::File& file) {
  const int32_t free = ReadInt(file, header_offset::kFreeCount);
  const int32_t size = ReadInt(file, header_offset::kRecordSize);
  const int64_t file_size = file.Size();
  if (size <= 0 || file_size < 0) return 0;
  return static_cast<int32_t>(file_size / size - free - 1);
}

}  // namespace

int32_t PeekHeaderInt(const std::string& path, int offset) {
  int32_t value = 0;
  {
    platform::File file = platform::File::Open(path, platform::Access::kRead);
    if (file.is_open()) value = offset == kUsedCountPeek ? UsedCountOf(file) : ReadInt(file, offset);
  }
  platform::TakeIoResult();
  return value;
}

void PokeHeaderInt(const std::string& path, int offset, int32_t value) {
  {
    platform::File file = platform::File::Open(path, platform::Access::kReadWrite);
    if (file.is_open()) {
      uint8_t bytes[4];
      StoreInt32(bytes, value);
      file.WriteAt(offset, bytes, 4);
    }
  }
  platform::TakeIoResult();
}

}  // namespace db
