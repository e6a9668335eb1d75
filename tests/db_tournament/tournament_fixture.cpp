// Fixture of the tournament database tests.
#include "db_tournament/tournament_fixture.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/database_state.h"
#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/records/record_layouts.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"
#include "errors/stamped_log.h"
#include "support/suite_config.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/headless/headless.h"

namespace tournament_test {

TournamentDbTest::TournamentDbTest() {
  std::filesystem::create_directories(HostWork(""));
  std::filesystem::create_directories(HostPlayer(""));
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, kWorkDir);
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, kPlayerDir);
  db::ResetEngineState();
  db::SetErrorReporter(testing_support::FailOnEngineReport);
  testing_support::ResetDatabaseState();
}

TournamentDbTest::~TournamentDbTest() {
  testing_support::ResetDatabaseState();
  db::SetErrorReporter(nullptr);
  db::ResetEngineState();
  support::SuiteConfig = {};
}

void TournamentDbTest::SetUseTournamentDb(bool on) {
  support::SuiteConfig.bytes[support::config_layout::kUseTournamentDb] = on ? 1 : 0;
}

std::string TournamentDbTest::Log() const {
  return testing_support::Unstamped(testing_support::TempDrives::ReadFile(HostC("SYSTEM.ERR")));
}

void TournamentDbTest::MakeDataFile(const std::string& dos_path, int record_size, int records) {
  db::RecordFile file;
  db::CreateRecordFile(file, dos_path, record_size);
  std::vector<uint8_t> zero(static_cast<size_t>(record_size), 0);
  for (int i = 0; i < records; ++i) db::AddRecord(file, zero.data());
  db::CloseRecordFile(file);
}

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
