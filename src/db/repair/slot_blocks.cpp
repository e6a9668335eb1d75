// Block reads of a data file and block appends to the temporary file.
#include "db/repair/slot_blocks.h"

#include <algorithm>
#include <cassert>

namespace db::repair {
namespace {

int32_t SlotsPerBlock(const RecordFile& file) { return std::max(1, kBlockBytes / file.slot_size); }

}  // namespace

SlotReader::SlotReader(RecordFile& file)
    : file_(file), per_block_(SlotsPerBlock(file)), block_(size_t(per_block_) * size_t(file.slot_size)) {}

const uint8_t* SlotReader::Slot(int32_t s) {
  assert(s >= 1 && s < RecordSlotCount(file_));
  if (s >= first_ + count_) {
    assert(s == first_ + count_ || count_ == 0);
    first_ = s;
    count_ = std::min(per_block_, RecordSlotCount(file_) - s);
    ReadRecords(file_, first_, count_, block_.data());
    if (FatalError) {
      count_ = 0;
      return nullptr;
    }
  }
  return block_.data() + size_t(s - first_) * size_t(file_.slot_size);
}

RecordWriter::RecordWriter(RecordFile& file)
    : file_(file), per_block_(SlotsPerBlock(file)), next_(RecordSlotCount(file)) {
  assert(file.FreeHead == kNoSlot);
  pending_.reserve(size_t(per_block_) * size_t(file.slot_size));
}

int32_t RecordWriter::Add(const uint8_t* record) {
  pending_.insert(pending_.end(), record, record + file_.slot_size);
  // The record is counted before a full block goes out: the pending records
  // are numbered next_ - count .. next_ - 1.
  const int32_t number = next_++;
  if (pending_.size() >= size_t(per_block_) * size_t(file_.slot_size)) Flush();
  return number;
}

void RecordWriter::Flush() {
  if (pending_.empty()) return;
  const int32_t count = int32_t(pending_.size() / size_t(file_.slot_size));
  [[maybe_unused]] const int32_t first = AppendRecords(file_, pending_.data(), count);
  assert(first == next_ - count || FatalError);
  pending_.clear();
}

}  // namespace db::repair
