// The links between the tournament tables (matrix in tournament_tables.h):
// the key prefix of a parent's children, the open parent of a table,
// whether a current record belongs to its parent's, and the blanking of a
// table's buffer together with the buffers of the tables below it.
#include <cassert>
#include <string>

#include "db/records/record_check.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_fields.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_state.h"
#include "db/tournament/tournament_tables.h"

namespace db {
namespace {

namespace d = dictionary;

// The parent's field that its children's link fields hold, and the child's.
constexpr int kFtinfoLinkField = 44;
constexpr int kFinvoiceLinkField = 5;

int ParentField(int parent) { return parent == d::kFtinfo ? kFtinfoLinkField : kFinvoiceLinkField; }

int ChildField(int child) {
  switch (child) {
    case d::kFwksheet: return 10;
    case d::kFinvoice: return 12;
    case d::kFinvitem: return 3;
    default: return 8;  // FBALANCE, FOFS
  }
}


}  // namespace

// The children of FTINFO upper-case the link in their keys, so the prefix
// is upper-cased too.
std::string ParentKeyPrefix(int child, int parent) {
  if (TournamentLinkKey(child, parent) <= 0) return {};
  const std::string field = TournamentView(parent).Value(ParentField(parent));
  return parent == d::kFtinfo ? UpperKeyText(field) : field;
}

int ParentTable(int table) {
  for (int parent = 1; parent <= kTournamentTableCount; ++parent) {
    if (TournamentLinkKey(table, parent) > 0 && TournamentTableOpen(parent)) return parent;
  }
  return 0;
}

bool MatchesParent(int table) {
  assert(TournamentTableOpen(table));
  const bool has_records = UsedRecordCount(TournamentDataFile(table)) > 0;
  const int parent = ParentTable(table);
  if (parent == 0) return has_records;
  if (!has_records || !TournamentHasCurrent(parent) || UsedRecordCount(TournamentDataFile(parent)) == 0)
    return false;
  const RecordView child = TournamentView(table);
  const RecordView owner = TournamentView(parent);
  const int child_field = ChildField(table);
  const int parent_field = ParentField(parent);
  return child.Length(child_field) == owner.Length(parent_field) &&
         child.Value(child_field) == owner.Value(parent_field);
}

void BlankTournamentRecords(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  for (int child = 1; child <= kTournamentTableCount; ++child) {
    if (child != table && ParentTable(child) == table) BlankTournamentRecords(child);
  }
  BlankTournamentRecord(table, TournamentBuffer(table));
}

}  // namespace db
