// The database scenarios' drive, starting files and child.
#include "faults/database_scenario.h"

#include <filesystem>

#include "common/database_state.h"
#include "db/engine/engine_state.h"
#include "db/player/player_db.h"
#include "db/player/player_tables.h"
#include "db/player/sample_database.h"
#include "db/repair/repair_database.h"
#include "errors/error_handler.h"
#include "support/suite_config.h"

namespace faults_test {

DatabaseScenario::DatabaseScenario(bool older, bool in_place) : boxes_(drives_.root() + "/boxes.txt") {
  std::filesystem::create_directories(drives_.Host('C', "TALLYMAT\\DBASE"));
  std::filesystem::create_directories(drives_.Host('C', "TALLYMAT\\PLAYER"));
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, "C:\\TALLYMAT\\DBASE");
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, "C:\\TALLYMAT\\PLAYER\\");
  db::ResetEngineState();
  testing_support::ResetDatabaseState();
  db::SampleDatabaseOptions options;
  options.folder = kDbFolder;
  options.players = 12;
  options.clubs = 2;
  options.games_per_club = 3;
  options.tournaments = 1;
  options.events_per_tournament = 2;
  options.attendances_per_player = 2;
  options.older_formats = older;
  db::GenerateSampleDatabase(options);
  if (in_place) BlockTemporaryFiles();
  start_ = ReadTree(HostRoot());
}

void DatabaseScenario::BlockTemporaryFiles() {
  for (int table = 1; table <= db::kPlayerTableCount; ++table) {
    const std::string data(db::PlayerTable(table).data_file);
    std::filesystem::create_directories(drives_.Host('C', "TALLYMAT\\DBASE\\" + data.substr(0, data.find('.')) + ".TMP"));
  }
}

bool DatabaseScenario::IsTemporaryFileBlock(const std::string& name) {
  return InDbFolder(name) && name.ends_with(".TMP/");
}

DatabaseScenario::~DatabaseScenario() {
  db::ResetEngineState();
  testing_support::ResetDatabaseState();
  support::SuiteConfig = {};
}

void DatabaseScenario::Prepare() {
  WriteTree(HostRoot(), start_);
  std::filesystem::remove(boxes_);
}

void DatabaseScenario::StartChild() {
  recorder_.emplace(boxes_);
  db::SetErrorReporter(errors::ReportError);  // as the suite's programs install it at start
  errors::SetStopExitCode(kStopped);
}

int DatabaseScenario::Repair() {
  db::RepairDatabase(false, "");
  db::CloseAllPlayerTables();
  return kDone;
}

std::string DatabaseScenario::BoxesShown() const { return testing_support::TempDrives::ReadFile(boxes_); }

}  // namespace faults_test
