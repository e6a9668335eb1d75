// Reads and writes of single header values in files that are not open
// through the engine. Failures here are answers (0, or nothing written, or
// nothing read), never reports: the pending I/O result is cleared again.
#include "db/engine/header_peek.h"

#include "db/engine/engine_state.h"
#include "db/engine/little_endian.h"
#include "platform/error_codes.h"
#include "platform/file.h"

namespace db {
namespace {

// The int32 at the offset of an open file: 0 when the file ends before it,
// nothing when the read fails.
std::optional<int32_t> ReadIntAt(platform::File& file, int offset) {
  uint8_t bytes[4];
  const int32_t got = file.ReadAt(offset, bytes, 4);
  if (got < 0) return std::nullopt;
  return got == 4 ? LoadInt32(bytes) : 0;
}

int32_t ReadInt(platform::File& file, int offset) { return ReadIntAt(file, offset).value_or(0); }

bool IsAbsence(int error) { return error == platform::kFileNotFound || error == platform::kPathNotFound; }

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

std::optional<int32_t> ReadHeaderInt(const std::string& path, int offset) {
  std::optional<int32_t> value;
  int error = 0;
  {
    platform::File file = platform::File::Open(path, platform::Access::kRead);
    if (file.is_open()) value = ReadIntAt(file, offset);
    error = platform::TakeIoResult();
    if (!file.is_open() && IsAbsence(error)) value = 0;
  }
  platform::TakeIoResult();
  if (!value) IoError = error != 0 ? error : platform::kReadFault;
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
