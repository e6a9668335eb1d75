// The record buffers of the player tables with their current record numbers
// and has-current flags; they live for the whole process.
#include <cassert>

#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/records/record_dictionary.h"

namespace db {
namespace {

constexpr bool LayoutsFitTheBuffers() {
  for (const RecordLayout& layout : dictionary::kPlayerLayouts) {
    if (layout.Size() > kRecordBufferSize) return false;
  }
  return true;
}
static_assert(LayoutsFitTheBuffers());

struct TableRecordState {
  RecordBuffer buffer{};
  int32_t current = 0;
  bool has_current = false;
};

std::array<TableRecordState, kPlayerTableCount + 1> records;

}  // namespace

RecordBuffer& TableBuffer(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  return records[table].buffer;
}

RecordView TableRecord(int table) { return RecordView(PlayerLayout(table), TableBuffer(table)); }

int32_t& CurrentRecordNo(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  return records[table].current;
}

bool& HasCurrent(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  return records[table].has_current;
}

void ResetPlayerRecords() { records = {}; }

}  // namespace db
