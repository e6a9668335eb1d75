// Slot transfers, the free chain and the header of record files.
#include "db/engine/slot_io.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>

#include "db/engine/little_endian.h"
#include "platform/error_codes.h"

namespace db {
namespace {

// Slot 0 and free-chain links pass through this buffer; it lives as long as
// the process.
uint8_t work_buffer[MaxDataRecSize];

// The file's name after its last folder separator, upper-cased.
std::string NamePart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void ClearControlBlock(RecordFile& file, const std::string& path, int32_t slot_size) {
  file.os_file = platform::File();
  file.path = path;
  file.slot_size = slot_size;
  const std::string name = NamePart(path);
  file.is_data_file = name.find(".DAT") != std::string::npos || name.find(".TMP") != std::string::npos;
  file.keeps_version_zero = name.find("PLAYERN.") != std::string::npos;
  file.FreeHead = kNoSlot;
  file.FreeCount = 0;
  file.HeaderLong = 0;
  file.HeaderWords[0] = file.HeaderWords[1] = 0;
  file.RecordSize = 0;
  file.SlotCount = 0;
  file.file_size = 0;
}

// 702 marks the files of this format for later programs; PLAYERN.* keeps 0, as every version opens it.
void ApplyVersionRule(RecordFile& file) {
  if (file.HeaderWords[1] == 0 && !file.keeps_version_zero) file.HeaderWords[1] = kDefaultVersion;
}

void StoreHeader(const RecordFile& file, uint8_t* slot) {
  namespace at = header_offset;
  StoreInt32(slot + at::kFreeHead, file.FreeHead);
  StoreInt32(slot + at::kFreeCount, file.FreeCount);
  StoreInt32(slot + at::kHeaderLong, file.HeaderLong);
  StoreUint16(slot + at::kStamp, file.HeaderWords[0]);
  StoreUint16(slot + at::kVersion, file.HeaderWords[1]);
  StoreInt32(slot + at::kRecordSize, file.RecordSize);
}

void LoadHeader(RecordFile& file, const uint8_t* slot) {
  namespace at = header_offset;
  file.FreeHead = LoadInt32(slot + at::kFreeHead);
  file.FreeCount = LoadInt32(slot + at::kFreeCount);
  file.HeaderLong = LoadInt32(slot + at::kHeaderLong);
  file.HeaderWords[0] = LoadUint16(slot + at::kStamp);
  file.HeaderWords[1] = LoadUint16(slot + at::kVersion);
  file.RecordSize = LoadInt32(slot + at::kRecordSize);
}

// One positioned read of `count` slots from slot n; at least `needed` bytes
// must come back.
bool ReadSlotBytes(RecordFile& file, int32_t n, int32_t count, void* buffer, int64_t needed) {
  if (FatalError) return false;
  if (n < 0) {
    Fail(platform::kSeekError, file.path);
    return false;
  }
  const int64_t size = int64_t(count) * file.slot_size;
  assert(size <= INT32_MAX);
  const int32_t got = file.os_file.ReadAt(int64_t(n) * file.slot_size, buffer, int32_t(size));
  IoError = got < 0 ? platform::TakeIoResult() : got < needed ? kReadBeyondEnd : 0;
  CheckError(file.path);
  return !FatalError;
}

// One positioned write of `size` bytes at `offset`; a full disk or a write
// cut short is error 101.
bool WriteBytes(RecordFile& file, int64_t offset, const void* buffer, int32_t size) {
  const int32_t put = file.os_file.WriteAt(offset, buffer, size);
  const int os_error = platform::TakeIoResult();
  if (put < 0)
    IoError = os_error == platform::kDiskFull ? kWriteFailed : os_error;
  else
    IoError = put < size ? kWriteFailed : 0;
  CheckError(file.path);
  if (FatalError) return false;
  file.file_size = std::max(file.file_size, offset + size);
  return true;
}

constexpr int32_t kZeroBlock = 65536;

bool IsChainLink(const RecordFile& file, int32_t link) { return link >= 1 && link < file.SlotCount; }

// The free chain's header fits the file: an empty chain or a head inside it,
// and a count of 0 to SlotCount - 1 (slot 0 is never free).
bool ChainHeaderFits(const RecordFile& file) {
  return (file.FreeHead == kNoSlot || IsChainLink(file, file.FreeHead)) && file.FreeCount >= 0 &&
         file.FreeCount <= file.SlotCount - 1;
}

}  // namespace

int32_t DamageCode(const RecordFile& file) { return file.is_data_file ? kBadDataFile : kBadIndexFile; }


bool ReadSlot(RecordFile& file, int32_t n, void* buffer) { return ReadSlots(file, n, 1, buffer); }

bool ReadSlots(RecordFile& file, int32_t n, int32_t count, void* buffer) {
  return ReadSlotBytes(file, n, count, buffer, int64_t(count) * file.slot_size);
}

bool WriteSlot(RecordFile& file, int32_t n, const void* buffer) { return WriteSlots(file, n, 1, buffer); }

bool WriteSlots(RecordFile& file, int32_t n, int32_t count, const void* buffer) {
  if (FatalError) return false;
  if (n < 0) {
    Fail(platform::kSeekError, file.path);
    return false;
  }
  const int64_t size = int64_t(count) * file.slot_size;
  assert(size <= INT32_MAX);
  if (!WriteBytes(file, int64_t(n) * file.slot_size, buffer, int32_t(size))) return false;
  file.SlotCount = std::max(file.SlotCount, n + count);
  return true;
}

bool FillToSlot(RecordFile& file, int32_t n) {
  static const uint8_t zeros[kZeroBlock] = {};
  const int64_t end = int64_t(n) * file.slot_size;
  while (!FatalError && file.file_size < end) {
    const int64_t size = std::min<int64_t>(end - file.file_size, kZeroBlock);
    WriteBytes(file, file.file_size, zeros, int32_t(size));
  }
  return !FatalError;
}

int32_t TakeSlot(RecordFile& file) {
  if (FatalError) return 0;
  if (file.FreeHead == kNoSlot) return file.SlotCount++;
  const int32_t slot = file.FreeHead;
  // A chain counted empty (or less) cannot give a slot: the count is wrong.
  if (!IsChainLink(file, slot) || file.FreeCount < 1) {
    Fail(DamageCode(file), file.path);
    return 0;
  }
  if (!ReadSlot(file, slot, work_buffer)) return 0;
  const int32_t next = LoadInt32(work_buffer);
  if (next != kNoSlot && (!IsChainLink(file, next) || next == slot)) {
    Fail(DamageCode(file), file.path);
    return 0;
  }
  file.FreeHead = next;
  file.FreeCount--;
  return slot;
}

bool FreeSlot(RecordFile& file, int32_t n) {
  if (!ReadSlot(file, n, work_buffer)) return false;
  return PushFreeSlot(file, n, work_buffer);
}

bool PushFreeSlot(RecordFile& file, int32_t n, uint8_t* slot) {
  if (FatalError) return false;
  // Every slot but the header already counted free: the count is wrong.
  if (file.FreeCount < 0 || file.FreeCount >= file.SlotCount - 1) {
    Fail(DamageCode(file), file.path);
    return false;
  }
  StoreInt32(slot, file.FreeHead);
  if (!WriteSlot(file, n, slot)) return false;
  file.FreeHead = n;
  file.FreeCount++;
  return true;
}

bool WriteHeader(RecordFile& file) {
  if (FatalError) return false;
  std::memset(work_buffer, 0, size_t(file.slot_size));
  // Bytes 20 and up of slot 0 belong to other layers: read them back first.
  if (!ReadSlotBytes(file, 0, 1, work_buffer, kHeaderSize)) return false;
  file.RecordSize = file.slot_size;
  ApplyVersionRule(file);
  StoreHeader(file, work_buffer);
  return WriteSlot(file, 0, work_buffer);
}

bool CreateSlots(RecordFile& file, const std::string& path, int32_t slot_size) {
  assert(slot_size >= kMinRecordSize && slot_size <= MaxDataRecSize);
  ClearControlBlock(file, path, slot_size);
  if (path.size() > size_t(kMaxPathLength)) return false;
  file.os_file = platform::File::Create(path);
  platform::TakeIoResult();
  if (!file.os_file.is_open()) return false;
  file.RecordSize = slot_size;
  ApplyVersionRule(file);
  std::memset(work_buffer, 0, size_t(slot_size));
  StoreHeader(file, work_buffer);
  WriteSlot(file, 0, work_buffer);
  file.SlotCount = 1;
  return true;
}

bool OpenSlots(RecordFile& file, const std::string& path, int32_t slot_size, int32_t mismatch_code) {
  assert(slot_size >= kMinRecordSize && slot_size <= MaxDataRecSize);
  ClearControlBlock(file, path, slot_size);
  if (path.size() > size_t(kMaxPathLength)) {
    IoError = platform::kPathNotFound;
    LastOk = false;
    return false;
  }
  file.os_file = platform::File::Open(path, platform::Access::kReadWrite);
  IoError = platform::TakeIoResult();
  if (file.os_file.is_open())
    IoError = 0;
  else if (IoError == 0)
    IoError = platform::kFileNotFound;
  LastOk = IoError == 0;
  if (!LastOk) return false;
  // The header is all that slot 0 must hold here: a smaller file is judged
  // by its stored size first.
  if (!ReadSlotBytes(file, 0, 1, work_buffer, kHeaderSize)) return false;
  LoadHeader(file, work_buffer);
  const int64_t size = file.os_file.Size();
  IoError = size < 0 ? platform::TakeIoResult() : 0;
  CheckError(file.path);
  if (FatalError) return false;
  file.SlotCount = int32_t(std::min<int64_t>(size / slot_size, INT32_MAX));
  file.file_size = size;
  if (file.RecordSize != slot_size) {
    if (!AdoptComputedSize) {
      Fail(mismatch_code, file.path);
      return false;
    }
    file.RecordSize = slot_size;
  }
  // Slot 0 itself must be whole: a shorter file is a read beyond its end.
  if (file.SlotCount < 1) {
    Fail(kReadBeyondEnd, file.path);
    return false;
  }
  // A chain header the file cannot hold is damage. The repair (which adopts
  // sizes) opens such a file to rebuild its chain; until then TakeSlot and
  // PushFreeSlot refuse to follow or extend it.
  if (!AdoptComputedSize && !ChainHeaderFits(file)) {
    Fail(mismatch_code, file.path);
    return false;
  }
  return true;
}

void CloseSlots(RecordFile& file) {
  if (FatalError) return;
  if (SyncAtClose && !file.os_file.Flush()) {
    IoError = platform::TakeIoResult();
    CheckError(file.path);
    return;
  }
  const bool closed = file.os_file.Close();
  IoError = closed ? 0 : platform::TakeIoResult();
  CheckError(file.path);
}

}  // namespace db
