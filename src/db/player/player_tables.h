// The catalogue of the player database: its eleven tables with their data
// files, record sizes (current, and by format level for a file created new),
// key files and the maintenance option that repairs each one.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace db {

inline constexpr int kMaxKeysPerTable = 3;
inline constexpr int kFormatLevels = 3;

struct KeyDef {
  std::string_view file;   // "PLAYERN.K1"
  int length;              // key length, at most 40
  bool duplicates;
  std::string_view name;   // the key's name, kept with the table definitions
};

struct PlayerTableDef {
  std::string_view data_file;            // "PLAYERN.DAT", at most 12 characters
  int record_size;                       // the current record size
  // Sizes for a data file created new, by the configuration's format level
  // 0, 1, 2; all zero for a table that is always created at its current
  // size. Only tables with such sizes have their stored size checked.
  std::array<int, kFormatLevels> level_sizes;
  std::array<KeyDef, kMaxKeysPerTable> keys;
  int key_count;
  int option;                            // maintenance option that repairs it

  bool HasLevelSizes() const { return level_sizes[0] != 0; }
};

// Table 1..11.
const PlayerTableDef& PlayerTable(int table);
// The record size a table's data file is created with at a format level
// (0, 1 or 2; any other level counts as 0).
int CreationRecordSize(int table, int format_level);
// True for a record size a data file of the table may hold: its current
// size or one of its sizes by format level.
bool IsTableRecordSize(int table, int32_t size);

}  // namespace db
