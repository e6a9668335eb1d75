// The base of the database test fixtures.
#include "common/database_fixture.h"

#include <filesystem>
#include <vector>

#include "common/database_state.h"
#include "db/engine/engine_state.h"
#include "db/engine/record_file.h"
#include "db/player/player_db.h"
#include "errors/stamped_log.h"
#include "support/suite_config.h"

namespace testing_support {

DatabaseTest::DatabaseTest() {
  std::filesystem::create_directories(HostWork(""));
  std::filesystem::create_directories(HostLookup(""));
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, kWorkDir);
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, kPlayerDir);
  db::ResetEngineState();
  db::SetErrorReporter(FailOnEngineReport);
  ResetDatabaseState();
}

DatabaseTest::~DatabaseTest() {
  db::CloseAllPlayerTables();
  ResetDatabaseState();
  db::SetErrorReporter(nullptr);
  db::ResetEngineState();
  support::SuiteConfig = {};
}

void DatabaseTest::SetFormatLevel(int level) {
  support::SuiteConfig.bytes[support::config_layout::kDbSizeClass] = static_cast<uint8_t>(level);
}

void DatabaseTest::SetUseTournamentDb(bool on) {
  support::SuiteConfig.bytes[support::config_layout::kUseTournamentDb] = on ? 1 : 0;
}

std::string DatabaseTest::Log() const { return Unstamped(TempDrives::ReadFile(HostC("SYSTEM.ERR"))); }

void DatabaseTest::MakeDataFile(const std::string& dos_path, int record_size, int records) {
  db::RecordFile file;
  db::CreateRecordFile(file, dos_path, record_size);
  std::vector<uint8_t> zero(static_cast<size_t>(record_size), 0);
  for (int i = 0; i < records; ++i) db::AddRecord(file, zero.data());
  db::CloseRecordFile(file);
}

}  // namespace testing_support
