// Record-file operations over the slot steps of slot_io.h.
#include "db/engine/record_file.h"

#include <array>
#include <algorithm>
#include <cassert>

#include "db/engine/page_cache.h"
#include "db/engine/slot_io.h"

namespace db {
namespace {

// Create and open clamp the same way, so one requested record size always gives one slot size.
int32_t ClampRecordSize(int32_t size) { return std::clamp(size, kMinRecordSize, MaxDataRecSize); }

// Under FlushRecordsEachChange each successful change rewrites the header at once; otherwise it
// waits for a flush or close.
void FlushIfAsked(RecordFile& file) {
  if (FlushRecordsEachChange) WriteHeader(file);
}

}  // namespace

void CreateRecordFile(RecordFile& file, const std::string& path, int32_t record_size) {
  const int32_t slot_size = ClampRecordSize(record_size);
  if (FatalError) return;
  // LastOk reports only whether the slots were created; IoError is cleared first so it holds this
  // call's result.
  IoError = 0;
  LastOk = CreateSlots(file, path, slot_size);
}

void OpenRecordFile(RecordFile& file, const std::string& path, int32_t record_size) {
  const int32_t slot_size = ClampRecordSize(record_size);
  if (!FatalError) OpenSlots(file, path, slot_size, kBadDataFile);
  // Runs even after a fatal error, so every open empties all page-cache buffers; changed pages are
  // written back only while the engine still runs.
  ResetPageCache();
}

void CloseRecordFile(RecordFile& file) {
  // The header is written even when each change flushed it: values set by
  // SetHeaderLong and SetHeaderWord reach the file only here.
  WriteHeader(file);
  CloseSlots(file);
}

void FlushRecordFile(RecordFile& file) { WriteHeader(file); }

int32_t AddRecord(RecordFile& file, const void* record) {
  const int32_t slot = TakeSlot(file);
  // Returns the new record number, or 0 when no slot was taken or the write failed.
  if (slot == 0 || !WriteSlot(file, slot, record)) return 0;
  FlushIfAsked(file);
  return slot;
}

void DeleteRecord(RecordFile& file, int32_t record_number) {
  if (FreeSlot(file, record_number)) FlushIfAsked(file);
}

void ReadRecord(RecordFile& file, int32_t record_number, void* buffer) { ReadSlot(file, record_number, buffer); }

void ReadRecords(RecordFile& file, int32_t first, int32_t count, void* buffer) {
  assert(count >= 1);
  ReadSlots(file, first, count, buffer);
}

int32_t AppendRecords(RecordFile& file, const void* records, int32_t count) {
  assert(count >= 1);
  // New records go at the end of the file, so the first new number is the current SlotCount; 0 is
  // returned on failure.
  const int32_t first = file.SlotCount;
  if (!WriteSlots(file, first, count, records)) return 0;
  FlushIfAsked(file);
  return first;
}

void WriteRecord(RecordFile& file, int32_t record_number, const void* record) {
  if (WriteSlot(file, record_number, record)) FlushIfAsked(file);
}

// Copies the header slot's bytes after kHeaderSize, up to the shorter slot size, from one file to
// the other, keeping the target's own header fields and its bytes beyond that size.
void CopyHeaderTail(RecordFile& from, RecordFile& to) {
  assert(from.os_file.is_open() && to.os_file.is_open());
  std::array<uint8_t, MaxDataRecSize> source;
  std::array<uint8_t, MaxDataRecSize> target;
  if (!ReadSlot(from, 0, source.data()) || !ReadSlot(to, 0, target.data())) return;
  const int32_t end = std::min(from.slot_size, to.slot_size);
  std::copy(source.begin() + kHeaderSize, source.begin() + end, target.begin() + kHeaderSize);
  WriteSlot(to, 0, target.data());
}

int32_t RecordSlotCount(const RecordFile& file) { return file.SlotCount; }

// A free count taken from a damaged header (a file the repair adopted) may
// be anything: the difference is kept inside the int32 range.
int32_t UsedRecordCount(const RecordFile& file) {
  // Slot 0 is the header, so 10 slots with 3 free give 6 used.
  const int64_t used = int64_t(file.SlotCount) - file.FreeCount - 1;
  return int32_t(std::clamp<int64_t>(used, INT32_MIN, INT32_MAX));
}

void SetHeaderLong(RecordFile& file, int32_t value) {
  if (file.is_data_file) file.HeaderLong = value;
}

void SetHeaderWord(RecordFile& file, uint16_t value, int index) {
  assert(index == 1 || index == 2);
  // Index 1 or 2 picks HeaderWords[0] or [1]; without asserts other indexes are ignored, and only
  // data files take the value.
  if (file.is_data_file && (index == 1 || index == 2)) file.HeaderWords[index - 1] = value;
}

uint16_t GetHeaderWord(const RecordFile& file, int index) {
  assert(index == 1 || index == 2);
  return index == 1 || index == 2 ? file.HeaderWords[index - 1] : 0;
}

}  // namespace db
