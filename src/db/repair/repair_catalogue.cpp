// The repair's per-table data.
#include "db/repair/repair_catalogue.h"

#include <algorithm>
#include <cassert>

#include "db/player/player_tables.h"
#include "db/records/record_dictionary.h"
#include "db/tournament/tournament_tables.h"

namespace db::repair {
namespace {

namespace d = dictionary;

// Indexed by table number; entry 0 and any table not listed stay false.
TableSet SetOf(std::initializer_list<int> tables) {
  TableSet set{};
  for (int t : tables) set[t] = true;
  return set;
}

// Entry 0 is unused; tournament tables read this same list by their own numbers.
constexpr std::array<double, kPlayerTableCount + 1> kSpaceFactors{0.0, 0.7, 1.2, 0.4, 1.6, 0.2, 0.7,
                                                                  2.1, 3.0, 0.5, 1.6, 0.7};

// Tables whose rebuilt file takes the configured format level's size; the
// others are rebuilt at their current size.
bool SizedByLevel(int table) {
  return table == d::kPlayern || table == d::kTournev || table == d::kClubdef || table == d::kClubgame ||
         table == d::kAttend;
}

}  // namespace

RepairSets ClubSets() {
  // The club database has no optional tables.
  return {SetOf({d::kPlayern, d::kPlayergr, d::kClubdef, d::kClubgame, d::kAttend, d::kPercent, d::kClubsanc}),
          {}};
}

RepairSets TournamentWorkingSets() {
  // CLUBDEF is repaired here only when its data file exists.
  return {SetOf({d::kPlayern, d::kPlayergr, d::kTourn, d::kTournev, d::kAttend, d::kOarank}),
          SetOf({d::kClubdef})};
}

RepairSets LookupSets() { return {SetOf({d::kPlayern, d::kPlchange}), {}}; }

double SpaceFactor(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  return kSpaceFactors[table];
}

int PlayerTempRecordSize(int table, int format_level, int opened_size) {
  assert(table >= 1 && table <= kPlayerTableCount);
  // Taking the larger size keeps longer records whole: a creation size of 200 with a file opened
  // at 256 gives 256.
  const int size = SizedByLevel(table) ? CreationRecordSize(table, format_level) : PlayerTable(table).record_size;
  return std::max(size, opened_size);
}

int TournamentTempRecordSize(int table, int opened_size) {
  return std::max(TournamentTable(table).record_size, opened_size);
}

NumberingField PlayerNumbering(int table) {
  switch (table) {
    case d::kPlayern:
    // PLCHANGE shares PLAYERN's layout, so its field number comes from PLAYERN's.
    case d::kPlchange: return {PlayerLayout(d::kPlayern).FieldNumber("RECORD_NO")};
    case d::kTournev: return {PlayerLayout(d::kTournev).FieldNumber("HASH")};
    // The start bytes 08 00 00 equal kClubgameNumberBase (524288).
    case d::kClubgame: return {PlayerLayout(d::kClubgame).FieldNumber("HASH"), std::string("\x08\0\0", 3)};
    default: return {};
  }
}

NumberingField TournamentNumbering(int table) {
  // FINVOICE's numbering field is given by number, not looked up by name; every other tournament
  // table has none.
  constexpr int kInvoiceNumberField = 5;
  return table == d::kFinvoice ? NumberingField{kInvoiceNumberField} : NumberingField{};
}

}  // namespace db::repair
