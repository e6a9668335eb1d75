// Record files: files of fixed-size slots with a free chain. Slot 0 is the
// header; every other slot holds one record, addressed by its slot number
// (the record number stored and passed around by every other layer). Key
// files are record files whose slots are B-tree pages (key_file.h).
//
// File format (little-endian). Slot n begins at byte n × RecordSize; the file
// holds whole slots only.
//
//   Slot 0, the header:
//   OFFSET  SIZE  FIELD           MEANING
//      0      4   FreeHead        first slot of the free chain, -1 when empty
//      4      4   FreeCount       number of slots on the free chain
//      8      4   HeaderLong      key file: root page (0 = empty tree);
//                                 data file: a number kept for the owner
//     12      2   HeaderWords[0]  data file: file-set stamp, 0 = none
//     14      2   HeaderWords[1]  format version: lowest program version × 100
//                                 that may use the file (0 is made 702 at the
//                                 next header write, except in PLAYERN.* files)
//     16      4   RecordSize      slot size as of the last header write
//     20      -   (rest)          zero in a new file; never touched by a
//                                 header write (other layers keep values here)
//
//   A free slot:
//      0      4   next free slot, -1 ends the chain (never 0)
//      4      -   the deleted record's old bytes
//
//   A live record keeps its first 4 bytes zero (the record status), so a slot
//   whose first 4 bytes are zero is live.
//
// The chain is last in, first out. The header lives in the control block
// while the file is open and reaches the disk only at a header write (flush,
// close, or each change under FlushRecordsEachChange); records are written at
// once, one positioned read or write per slot.
#pragma once
#include <cstdint>
#include <string>

#include "db/engine/engine_state.h"
#include "platform/file.h"

namespace db {

// The byte offsets of slot 0's fields, as in the table above; every layer
// that reads or writes a header value names it here.
namespace header_offset {
inline constexpr int kFreeHead = 0;
inline constexpr int kFreeCount = 4;
inline constexpr int kHeaderLong = 8;
inline constexpr int kStamp = 12;        // HeaderWords[0]
inline constexpr int kVersion = 14;      // HeaderWords[1]
inline constexpr int kRecordSize = 16;
}  // namespace header_offset
constexpr int32_t kHeaderSize = 20;
constexpr int32_t kNoSlot = -1;
constexpr uint16_t kDefaultVersion = 702;

// Control block of an open record file. Allocated by the caller, filled by
// create or open. For a data file (name with ".DAT" or ".TMP") HeaderLong and
// HeaderWords are the owner's values, set through SetHeaderLong and
// SetHeaderWord; for a key file the key layer keeps its root in HeaderLong.
struct RecordFile {
  platform::File os_file;
  std::string path;
  int32_t slot_size = 0;       // transfer unit, the clamped requested size
  bool is_data_file = false;   // decided on the name after the last separator
  bool keeps_version_zero = false;  // a PLAYERN.* file
  int32_t FreeHead = kNoSlot;
  int32_t FreeCount = 0;
  int32_t HeaderLong = 0;
  uint16_t HeaderWords[2] = {0, 0};
  int32_t RecordSize = 0;
  int32_t SlotCount = 0;       // slots in the file, slot 0 included
  // Bytes the OS file holds: its size at open, grown by every write beyond
  // it. Below SlotCount × slot size while a taken slot at the end is not
  // written yet.
  int64_t file_size = 0;

  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
};

void CreateRecordFile(RecordFile& file, const std::string& path, int32_t record_size);
void OpenRecordFile(RecordFile& file, const std::string& path, int32_t record_size);
void CloseRecordFile(RecordFile& file);
void FlushRecordFile(RecordFile& file);

// Stores a record (a buffer of at least the slot size) in a reused or a new
// slot; returns the slot number (0 when nothing was stored).
int32_t AddRecord(RecordFile& file, const void* record);
// Puts the slot on the free chain. The slot must be live.
void DeleteRecord(RecordFile& file, int32_t record_number);
void ReadRecord(RecordFile& file, int32_t record_number, void* buffer);
// Reads `count` consecutive slots from `first` into a buffer of count × the
// slot size, in one transfer; every slot must lie inside the file.
void ReadRecords(RecordFile& file, int32_t first, int32_t count, void* buffer);
// Stores `count` records (a buffer of count × the slot size) in new slots
// at the end of the file, in one transfer; the free chain is left as it is.
// Returns the first record's number (0 when nothing was stored).
int32_t AppendRecords(RecordFile& file, const void* records, int32_t count);
void WriteRecord(RecordFile& file, int32_t record_number, const void* record);

int32_t RecordSlotCount(const RecordFile& file);
int32_t UsedRecordCount(const RecordFile& file);

// Copies the bytes of slot 0 after the header (values other layers keep
// there) from one open file into another, as far as both slots reach.
void CopyHeaderTail(RecordFile& from, RecordFile& to);

// The owner's header values of a data file; no effect on other files.
void SetHeaderLong(RecordFile& file, int32_t value);
void SetHeaderWord(RecordFile& file, uint16_t value, int index);  // index 1 or 2
uint16_t GetHeaderWord(const RecordFile& file, int index);

}  // namespace db
