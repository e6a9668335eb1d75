// The table catalogue and link matrix of the tournament database.
#include "db/tournament/tournament_tables.h"

#include <cassert>

#include "db/records/record_dictionary.h"

namespace db {
namespace {

namespace d = dictionary;

constexpr TournamentKeyDef kNoKey{"", 0, false};

constexpr TournamentTableDef kTables[kTournamentTableCount] = {
    {{"Tournament", "Finance"}, "FTINFO.DAT", 942, {{{"FTINFO.K1", 10, false}, kNoKey, kNoKey}}, 1},
    {{"Worksheet", "Item"}, "FWKSHEET.DAT", 182, {{{"FWKSHEET.K1", 26, true}, kNoKey, kNoKey}}, 1},
    {{"Tournament", "Director"}, "FINVOICE.DAT", 252,
     {{{"FINVOICE.K1", 13, false}, {"FTINFO.K2", 3, false}, kNoKey}}, 2},
    {{"TD Voucher", "Item"}, "FINVITEM.DAT", 84, {{{"FINVITEM.K1", 7, true}, kNoKey, kNoKey}}, 1},
    {{"Balance", "Item"}, "FBALANCE.DAT", 88, {{{"FBALANCE.K1", 25, true}, kNoKey, kNoKey}}, 1},
    {{"OFS", "Item"}, "FOFS.DAT", 88, {{{"FOFS.K1", 25, true}, kNoKey, kNoKey}}, 1},
    {{"", "TD info"}, "TDINFO.DAT", 115,
     {{{"TDINFO.K1", 24, true}, {"TDINFO.K2", 7, false}, {"TDINFO.K3", 3, false}}}, 3},
};

// Every record size is its layout's size.
constexpr bool SizesMatchTheLayouts() {
  for (int t = 0; t < kTournamentTableCount; ++t) {
    if (kTables[t].record_size != d::kTournamentLayouts[t].Size()) return false;
  }
  return true;
}
static_assert(SizesMatchTheLayouts());

using LinkMatrix = std::array<std::array<int8_t, kTournamentTableCount + 1>, kTournamentTableCount + 1>;

constexpr LinkMatrix MakeLinks() {
  LinkMatrix links{};
  links[d::kFwksheet][d::kFtinfo] = 1;
  links[d::kFinvoice][d::kFtinfo] = 1;
  links[d::kFbalance][d::kFtinfo] = 1;
  links[d::kFofs][d::kFtinfo] = 1;
  links[d::kFinvitem][d::kFinvoice] = 1;
  return links;
}

constexpr LinkMatrix kLinks = MakeLinks();

}  // namespace

const TournamentTableDef& TournamentTable(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  return kTables[table - 1];
}

bool IsTournamentRecordSize(int table, int32_t size) {
  if (size == TournamentTable(table).record_size) return true;
  const RecordLayout& layout = TournamentLayout(table);
  for (int field = 1; field <= layout.FieldCount(); ++field) {
    if (size == layout.FieldEnd(field)) return true;
  }
  return false;
}

int8_t TournamentLinkKey(int child, int parent) {
  assert(child >= 1 && child <= kTournamentTableCount);
  assert(parent >= 1 && parent <= kTournamentTableCount);
  return kLinks[child][parent];
}

}  // namespace db
