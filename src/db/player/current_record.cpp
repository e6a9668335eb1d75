// Reading, adding and deleting the current record of a player table. Reads
// bring records of older, shorter formats up to the current layout; a
// delete takes the record's children in the open child tables with it.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <set>
#include <string>

#include "db/engine/key_text.h"
#include "db/engine/little_endian.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/records/record_check.h"
#include "db/records/record_dictionary.h"
#include "support/conversions.h"

namespace db {
namespace {

namespace d = dictionary;

constexpr int kSpareWidth = 5;

// A slot may be larger than the buffer (a file adopted with another size):
// it is read whole here and its front copied.
std::array<uint8_t, MaxDataRecSize> slot_buffer;

void SetField(RecordView& r, std::string_view name, std::string_view value) {
  const int number = r.Layout().FieldNumber(name);
  assert(number != 0);
  r.Set(number, value);
}

void FixSpare(RecordView& r) {
  const int spare = r.Layout().FieldNumber("SPARE");
  if (r.Length(spare) != kSpareWidth) r.Set(spare, "");
}

void UpgradeAttendance(RecordView& r, int size) {
  if (size < 40) SetField(r, "STRATUM", "1");
  if (size < 64) {
    SetField(r, "DIRECTION", "1");
    for (const char* name : {"PAIR_NO", "RANK_LOW", "RANK_HIGH", "BOARDS"}) SetField(r, name, "  0");
  }
  FixSpare(r);
}

void UpgradeRanking(RecordView& r, int size) {
  if (size < 62) {
    SetField(r, "DIRECTION", "1");
    SetField(r, "PAIR_NO", "  0");
  }
  FixSpare(r);
}

}  // namespace

void UpgradeOnRead(int table, std::span<uint8_t> record, int record_size, bool lookup) {
  RecordView r(PlayerLayout(table), record);
  switch (table) {
    case d::kAttend: UpgradeAttendance(r, record_size); break;
    case d::kOarank: UpgradeRanking(r, record_size); break;
    case d::kPlayergr:
    case d::kPercent:
    case d::kClubsanc: break;
    default: CheckPlayerRecord(table, record, record_size, lookup);
  }
}

namespace {

// Deletes the children of the current record of the parent in one open
// child table, found through the link key. An empty link key (a damaged
// parent) would match every child and deletes nothing. An entry whose record
// was already deleted here (its keys no longer built alike) is removed on
// its own, so the walk always moves on; an engine error (reported to a
// reporter that returned) ends it.
void DeleteChildren(int child, int parent) {
  const std::string link = BuildLinkKey(child, parent);
  if (link.empty()) return;
  KeyFile& keys = TableKeyFile(child, LinkKeyNumber(child, parent));
  std::set<int32_t> deleted;
  for (;;) {
    std::string found = link;
    SeekKey(keys, found, CurrentRecordNo(child));
    if (!LastOk || FatalError != 0 || !PrefixMatch(link, found)) return;
    int32_t record = CurrentRecordNo(child);
    if (deleted.count(record) != 0) {
      RemoveKey(keys, record, found);
      continue;
    }
    deleted.insert(record);
    DeleteCurrentRecord(child);
  }
}

}  // namespace

void ReadCurrentRecord(int table) {
  HasCurrent(table) = LastOk;
  if (!LastOk) return;
  RecordFile& file = TableDataFile(table);
  ReadRecord(file, CurrentRecordNo(table), slot_buffer.data());
  RecordBuffer& buffer = TableBuffer(table);
  std::memcpy(buffer.data(), slot_buffer.data(), std::min<size_t>(file.slot_size, buffer.size()));
  UpgradeOnRead(table, buffer, TableRecordSize(table), LookupMode);
}

void AddCurrentRecord(int table) {
  RecordFile& file = TableDataFile(table);
  std::memset(TableBuffer(table).data(), 0, kSlotStatusSize);
  std::fill(slot_buffer.begin(), slot_buffer.end(), 0);
  std::memcpy(slot_buffer.data(), TableBuffer(table).data(), std::min<size_t>(file.slot_size, kRecordBufferSize));
  const int32_t record = AddRecord(file, slot_buffer.data());
  CurrentRecordNo(table) = record;
  HasCurrent(table) = record != 0;
  if (record == 0) return;
  for (int k = 1; k <= PlayerTable(table).key_count; ++k) {
    std::string key = BuildKey(table, k);
    InsertKey(TableKeyFile(table, k), record, key);
  }
}

void DeleteCurrentRecord(int table) {
  RecordFile& file = TableDataFile(table);
  const int32_t record = CurrentRecordNo(table);
  // Slot 0 is the header and no slot past the end exists: freeing either
  // would corrupt the file.
  if (record < 1 || record >= RecordSlotCount(file)) return;
  // A record that was not read (the caller's search failed) is not known to
  // be live: nothing is deleted.
  ReadCurrentRecord(table);
  if (!HasCurrent(table)) return;
  for (int child = 1; child <= kPlayerTableCount; ++child) {
    if (TableOpen(child) && LinkKeyNumber(child, table) != 0) DeleteChildren(child, table);
  }
  // A slot read with a non-zero status is on the free chain already (a key
  // left pointing at a deleted record): freeing it again would close the
  // chain into a loop. Its keys still go.
  if (LoadInt32(TableBuffer(table).data()) == 0) DeleteRecord(file, record);
  for (int k = 1; k <= PlayerTable(table).key_count; ++k) {
    std::string key = BuildKey(table, k);
    int32_t entry = record;
    RemoveKey(TableKeyFile(table, k), entry, key);
  }
}

}  // namespace db
