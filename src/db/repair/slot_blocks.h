// Block transfers for the repair's scan: the data file is read many slots
// at a time and the temporary file is written many records at a time, so
// that a record costs no system call of its own.
#pragma once
#include <cstdint>
#include <vector>

#include "db/engine/record_file.h"

namespace db::repair {

inline constexpr int32_t kBlockBytes = 64 * 1024;

// Reads slots 1..SlotCount-1 of a file in order, a block at a time.
class SlotReader {
 public:
  explicit SlotReader(RecordFile& file);
  // The bytes of slot s (slot size many); s must follow the slot before.
  // Nullptr when the engine stopped.
  const uint8_t* Slot(int32_t s);

 private:
  RecordFile& file_;
  int32_t per_block_;
  int32_t first_ = 0;  // first slot in the block
  int32_t count_ = 0;  // slots in the block
  std::vector<uint8_t> block_;
};

// Appends records to a file without free slots, a block at a time.
class RecordWriter {
 public:
  explicit RecordWriter(RecordFile& file);
  // The number the next record added will have.
  int32_t Next() const { return next_; }
  // Returns the record's number; it is stored by the next Flush at the
  // latest.
  int32_t Add(const uint8_t* record);
  void Flush();

 private:
  RecordFile& file_;
  int32_t per_block_;
  int32_t next_;  // number of the next record
  std::vector<uint8_t> pending_;
};

}  // namespace db::repair
