// The table catalogue of the player database.
#include "db/player/player_tables.h"

#include <cassert>

#include "db/player/player_records.h"
#include "db/records/record_layouts.h"

namespace db {
namespace {

// The empty key entry that fills the unused slots of a table with fewer than three key files;
// key_count, not these entries, tells how many slots are in use.
constexpr KeyDef kNone{"", 0, false, ""};
// All-zero level sizes mark a table that is always created at its current size; HasLevelSizes
// tests only the first entry.
constexpr std::array<int, kFormatLevels> kOneSize{0, 0, 0};

// Entry n-1 describes table n. Each entry holds the data file, the current record size, the sizes
// for format levels 0, 1 and 2, the key files, the key count and the maintenance option. PLCHANGE
// repeats PLAYERN's sizes and key lengths.
constexpr PlayerTableDef kTables[kPlayerTableCount] = {
    {"PLAYERN.DAT", 330, {330, 214, 192},
     {{{"PLAYERN.K1", 24, true, "LAST_NAME"}, {"PLAYERN.K2", 7, true, "PLAYER_NO"},
       {"PLAYERN.K3", 3, false, "RECORD_NO"}}}, 3, 6},
    {"PLAYERGR.DAT", 20, kOneSize, {{{"PLAYERGR.K1", 6, false, "RECORD_NO"}, kNone, kNone}}, 1, 5},
    {"TOURN.DAT", 100, kOneSize, {{{"TOURN.K1", 10, false, "SANCTION_NO"}, kNone, kNone}}, 1, 7},
    {"TOURNEV.DAT", 117, {117, 117, 102},
     {{{"TOURNEV.K1", 14, false, "SANCTION_NO"}, {"TOURNEV.K2", 25, true, "EVENT_NAME"},
       {"TOURNEV.K3", 3, false, "HASH"}}}, 3, 7},
    {"CLUBDEF.DAT", 230, {230, 150, 141}, {{{"CLUBDEF.K1", 6, false, "CLUB_NO"}, kNone, kNone}}, 1, 2},
    {"CLUBGAME.DAT", 322, {322, 192, 162},
     {{{"CLUBGAME.K1", 19, false, "CLUB_NO"}, {"CLUBGAME.K2", 5, true, "EVENT_CODE"},
       {"CLUBGAME.K3", 3, false, "HASH"}}}, 3, 4},
    {"ATTEND.DAT", 64, {64, 40, 38},
     {{{"ATTEND.K1", 7, true, "RECORD_NO"}, {"ATTEND.K2", 6, true, "HASH"},
       {"ATTEND.K3", 7, true, "HASH"}}}, 3, 1},
    {"PERCENT.DAT", 40, kOneSize,
     {{{"PERCENT.K1", 11, true, "RECORD_NO"}, {"PERCENT.K2", 16, true, "CLUB_NO"},
       {"PERCENT.K3", 3, true, "HASH"}}}, 3, 3},
    {"CLUBSANC.DAT", 82, kOneSize, {{{"CLUBSANC.K1", 9, false, "CLUB_NO"}, kNone, kNone}}, 1, 2},
    {"OARANK.DAT", 62, {62, 50, 50},
     {{{"OARANK.K1", 7, true, "RECORD_NO"}, {"OARANK.K2", 6, true, "HASH"},
       {"OARANK.K3", 7, true, "HASH"}}}, 3, 8},
    {"PLCHANGE.DAT", 330, {330, 214, 192},
     {{{"PLCHANGE.K1", 24, true, "LAST_NAME"}, {"PLCHANGE.K2", 7, true, "PLAYER_NO"},
       {"PLCHANGE.K3", 3, false, "RECORD_NO"}}}, 3, 6},
};

// Checked at compile time, so a table whose current record would overflow the shared record buffer
// cannot be added.
constexpr bool SlotsFitTheBuffers() {
  for (const PlayerTableDef& def : kTables) {
    if (def.record_size > kRecordBufferSize) return false;
  }
  return true;
}
static_assert(SlotsFitTheBuffers());

}  // namespace

// Table numbers are 1-based, so table n is kTables[n - 1].
const PlayerTableDef& PlayerTable(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  return kTables[table - 1];
}

// For PLAYERN, the sizes 330, 214 and 192 are accepted and 200 is rejected. Zero level sizes are
// skipped, so a table without level sizes accepts only its record_size.
bool IsTableRecordSize(int table, int32_t size) {
  const PlayerTableDef& def = PlayerTable(table);
  if (size == def.record_size) return true;
  for (int level_size : def.level_sizes) {
    if (level_size != 0 && size == level_size) return true;
  }
  return false;
}

int CreationRecordSize(int table, int format_level) {
  const PlayerTableDef& def = PlayerTable(table);
  // A table without level sizes is always created at record_size, whatever the level.
  if (!def.HasLevelSizes()) return def.record_size;
  // An out-of-range level falls back to level 0: CLUBGAME gives 162 at level 2 and 322 at level 5.
  if (format_level < 0 || format_level >= kFormatLevels) format_level = 0;
  return def.level_sizes[format_level];
}

}  // namespace db
