// Fixture of the tournament database tests.
#include "db_tournament/tournament_fixture.h"

#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/records/record_layouts.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"

namespace tournament_test {

db::RecordView Buffer(int table) { return db::RecordView(db::TournamentLayout(table), db::TournamentBuffer(table)); }

int32_t AddRecord(int table) {
  for (int i = 0; i < 4; ++i) db::TournamentBuffer(table)[static_cast<size_t>(i)] = 0;
  const int32_t record = db::AddRecord(db::TournamentDataFile(table), db::TournamentBuffer(table).data());
  db::TournamentRecordNo(table) = record;
  db::TournamentHasCurrent(table) = record != 0;
  for (int k = 1; k <= db::TournamentTable(table).key_count; ++k) {
    std::string key = db::BuildTournamentKey(table, k);
    db::InsertKey(db::TournamentKeyFile(table, k), record, key);
    EXPECT_TRUE(db::LastOk) << "key " << k << " of table " << table;
  }
  return record;
}

int32_t UsedRecords(int table) { return db::UsedRecordCount(db::TournamentDataFile(table)); }

}  // namespace tournament_test
