// Fixture of the player database tests.
#include "db_player/player_db_fixture.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/database_state.h"
#include "db/engine/engine_state.h"
#include "db/engine/record_file.h"
#include "db/player/player_db.h"
#include "errors/stamped_log.h"
#include "support/suite_config.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/headless/headless.h"

namespace player_test {

// The folders are made before the configuration names them. The configuration is cleared first, so
// every byte left unset, including the format level and the tournament flag, starts at zero.
// Engine errors go to a reporter that fails the test.
PlayerDbTest::PlayerDbTest() {
  std::filesystem::create_directories(HostWork(""));
  std::filesystem::create_directories(HostLookup(""));
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, kWorkDir);
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, kPlayerDir);
  db::ResetEngineState();
  db::SetErrorReporter(testing_support::FailOnEngineReport);
  testing_support::ResetDatabaseState();
}

PlayerDbTest::~PlayerDbTest() {
  // Tables are closed while the failing reporter is still installed, so an error at close still
  // fails the test. Only then are the reporter and the states cleared.
  db::CloseAllPlayerTables();
  db::SetErrorReporter(nullptr);
  db::ResetEngineState();
  testing_support::ResetDatabaseState();
  support::SuiteConfig = {};
}

void PlayerDbTest::SetFormatLevel(int level) {
  // Level 0 is what the cleared configuration already gives; tests call this only for other
  // levels.
  support::SuiteConfig.bytes[support::config_layout::kDbSizeClass] = static_cast<uint8_t>(level);
}

void PlayerDbTest::SetUseTournamentDb(bool on) {
  support::SuiteConfig.bytes[support::config_layout::kUseTournamentDb] = on ? 1 : 0;
}

std::string PlayerDbTest::Log() const {
  // SYSTEM.ERR is read from drive C:. Its time stamps are replaced so that the expected text can
  // start with "<stamp>".
  return testing_support::Unstamped(testing_support::TempDrives::ReadFile(HostC("SYSTEM.ERR")));
}

// This writes a data file through the engine, so its header is genuine. Each record is record_size
// zero bytes, and the file is closed before any table opens it.
void PlayerDbTest::MakeDataFile(const std::string& dos_path, int record_size, int records) {
  db::RecordFile file;
  db::CreateRecordFile(file, dos_path, record_size);
  std::vector<uint8_t> zero(static_cast<size_t>(record_size), 0);
  for (int i = 0; i < records; ++i) db::AddRecord(file, zero.data());
  db::CloseRecordFile(file);
}

}  // namespace player_test
