// Reading, writing and deleting the current record of a tournament table.
// Reads bring records of older formats up to date; a delete takes the
// record's children in the open child tables with it.
#include <cassert>
#include <set>
#include <string>

#include "db/engine/key_text.h"
#include "db/engine/little_endian.h"
#include "db/records/record_check.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_state.h"

namespace db {
namespace {

constexpr int kLastConvertedTable = 4;

// Deletes the children of the parent's current record in one open child
// table. Each search starts from a fresh copy of the prefix: SeekKey
// writes the found key into its argument. An empty prefix (a damaged
// parent) would match every child and deletes nothing. An entry whose
// record was already deleted in this walk (its keys no longer built alike)
// is removed on its own, so the walk always moves on; an engine error
// (reported to a reporter that returned) ends it.
void DeleteChildren(int child, int parent) {
  const std::string prefix = ParentKeyPrefix(child, parent);
  if (prefix.empty()) return;
  KeyFile& keys = TournamentKeyFile(child, TournamentLinkKey(child, parent));
  std::set<int32_t> deleted;
  for (;;) {
    std::string found = prefix;
    SeekKey(keys, found, TournamentRecordNo(child));
    if (!LastOk || FatalError != 0 || !PrefixMatch(prefix, found)) return;
    int32_t record = TournamentRecordNo(child);
    if (!deleted.insert(record).second) {
      RemoveKey(keys, record, found);
      continue;
    }
    DeleteTournamentRecord(child);
  }
}

}  // namespace

void ReadTournamentRecord(int table) {
  bool& has_current = TournamentHasCurrent(table);
  has_current = LastOk;
  if (has_current) {
    ReadRecord(TournamentDataFile(table), TournamentRecordNo(table), TournamentBuffer(table).data());
    if (table <= kLastConvertedTable) ConvertOnRead(table, TournamentBuffer(table), TournamentRecordSize(table));
  }
  if (table == CurrentTournamentTable) LastOk = has_current;
}

void WriteTournamentRecord(int table) {
  WriteRecord(TournamentDataFile(table), TournamentRecordNo(table), TournamentBuffer(table).data());
}

// The keys are built before the slot is freed: building a FBALANCE or
// FOFS key may write the record back, which must never reach a free slot.
void DeleteTournamentRecord(int table) {
  RecordFile& file = TournamentDataFile(table);
  const int32_t record = TournamentRecordNo(table);
  // Slot 0 is the header and no slot past the end exists: freeing either
  // would corrupt the file.
  if (record < 1 || record >= RecordSlotCount(file)) return;
  // A record that was not read (the caller's step failed) is not known to
  // be live: nothing is deleted.
  ReadTournamentRecord(table);
  if (!TournamentHasCurrent(table)) return;
  for (int child = 1; child <= kTournamentTableCount; ++child) {
    if (TournamentTableOpen(child) && TournamentLinkKey(child, table) > 0) DeleteChildren(child, table);
  }
  const int key_count = TournamentTable(table).key_count;
  std::array<std::string, kTournamentKeysPerTable> keys;
  for (int k = 1; k <= key_count; ++k) keys[k - 1] = BuildTournamentKey(table, k);
  // A slot read with a non-zero status is on the free chain already (a key
  // left pointing at a deleted record): freeing it again would loop the chain.
  if (LoadInt32(TournamentBuffer(table).data()) == 0) DeleteRecord(file, record);
  for (int k = 1; k <= key_count; ++k) {
    int32_t entry = record;
    RemoveKey(TournamentKeyFile(table, k), entry, keys[k - 1]);
  }
}

}  // namespace db
