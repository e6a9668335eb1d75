// What the repair knows about each table beyond the databases' own
// catalogues: which player tables a run repairs, the room a rebuild needs,
// the record size of the rebuilt data file and the numbering field whose
// highest value goes into the data file's header.
#pragma once
#include <array>
#include <string>

#include "db/records/record_layouts.h"

namespace db::repair {

// The player tables of a run, by table number 1..11 (entry 0 unused).
using TableSet = std::array<bool, kPlayerTableCount + 1>;

struct RepairSets {
  TableSet repair{};    // repaired in every case
  TableSet optional{};  // repaired only when the data file exists
};

// Club database; tournament mode, working database; lookup database.
RepairSets ClubSets();
RepairSets TournamentWorkingSets();
RepairSets LookupSets();

// The factor of a table's data size that must be free beyond the data size
// itself before it is rebuilt into a temporary file. The same list serves
// the player tables and the tournament tables, each by its own number.
double SpaceFactor(int table);

// Record size of the temporary data file for the format level (0..2); never
// smaller than the size the table was opened with, so that no newer or
// larger record is cut.
int PlayerTempRecordSize(int table, int format_level, int opened_size);
int TournamentTempRecordSize(int table, int opened_size);

// A table's numbering field (3 bytes, a big-endian binary number) and the
// value the highest number starts from.
struct NumberingField {
  int field = 0;  // 0: the table has none
  std::string start = std::string(3, '\0');
};
NumberingField PlayerNumbering(int table);
NumberingField TournamentNumbering(int table);

// The value subtracted from CLUBGAME's highest
// number before it is stored (its numbers start at 08 00 00).
inline constexpr int kClubgameNumberBase = 524288;

}  // namespace db::repair
