// Fixture of the player database tests.
#include "db_player/player_db_fixture.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "db/engine/engine_state.h"
#include "db/engine/record_file.h"
#include "db/player/club_list.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "errors/stamped_log.h"
#include "support/exit_chain.h"
#include "support/suite_config.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/headless/headless.h"

namespace player_test {
namespace {

void FailOnReport(int32_t code, const std::string& file_name) {
  ADD_FAILURE() << "engine reported error " << code << " on " << file_name;
}

void ResetPlayerDatabase() {
  db::PlayerDbFolderFixed = false;
  db::PlayerDbFolder.clear();
  db::LookupMode = false;
  db::RepairMode = false;
  db::LastOpenedTable = 0;
  db::LookupStamp = 0;
  db::ResetPlayerRecords();
  db::ClubList = {};
  support::ExitProcedure = nullptr;
}

}  // namespace

PlayerDbTest::PlayerDbTest() {
  std::filesystem::create_directories(HostWork(""));
  std::filesystem::create_directories(HostLookup(""));
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, kWorkDir);
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, kPlayerDir);
  db::ResetEngineState();
  db::SetErrorReporter(FailOnReport);
  ResetPlayerDatabase();
}

PlayerDbTest::~PlayerDbTest() {
  db::CloseAllPlayerTables();
  db::SetErrorReporter(nullptr);
  db::ResetEngineState();
  ResetPlayerDatabase();
  support::SuiteConfig = {};
}

void PlayerDbTest::SetFormatLevel(int level) {
  support::SuiteConfig.bytes[support::config_layout::kDbSizeClass] = static_cast<uint8_t>(level);
}

void PlayerDbTest::SetUseTournamentDb(bool on) {
  support::SuiteConfig.bytes[support::config_layout::kUseTournamentDb] = on ? 1 : 0;
}

std::string PlayerDbTest::Log() const {
  return testing_support::Unstamped(testing_support::TempDrives::ReadFile(HostC("SYSTEM.ERR")));
}

void PlayerDbTest::MakeDataFile(const std::string& dos_path, int record_size, int records) {
  db::RecordFile file;
  db::CreateRecordFile(file, dos_path, record_size);
  std::vector<uint8_t> zero(static_cast<size_t>(record_size), 0);
  for (int i = 0; i < records; ++i) db::AddRecord(file, zero.data());
  db::CloseRecordFile(file);
}

}  // namespace player_test
