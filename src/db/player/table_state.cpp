// Settings and open state of the player database.
#include "db/player/table_state.h"

#include <cassert>

#include "db/player/player_db.h"

namespace db {

// At the start no folder is fixed, lookup and repair modes are off, no table has been opened, and
// the stamp is 0.
bool PlayerDbFolderFixed = false;
std::string PlayerDbFolder;
bool LookupMode = false;
bool RepairMode = false;
int LastOpenedTable = 0;
int32_t LookupStamp = 0;

// Indexed by table number, as PlayerTable counts.
std::array<PlayerTableFiles, kPlayerTableCount + 1> PlayerFiles;

bool TableOpen(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  // A table is open exactly when its data file block exists.
  return PlayerFiles[table].data != nullptr;
}

int TableRecordSize(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  return PlayerFiles[table].record_size;
}

RecordFile& TableDataFile(int table) {
  assert(TableOpen(table));
  return *PlayerFiles[table].data;
}

KeyFile& TableKeyFile(int table, int key) {
  assert(TableOpen(table));
  // Keys are 1-based, up to the table's key_count, and are stored at key-1.
  assert(key >= 1 && key <= PlayerTable(table).key_count);
  assert(PlayerFiles[table].keys[key - 1] != nullptr);
  return *PlayerFiles[table].keys[key - 1];
}

}  // namespace db
