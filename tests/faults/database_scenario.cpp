// The database scenarios' drive, starting files and child.
#include "faults/database_scenario.h"

#include <cstdio>
#include <filesystem>

#include "common/database_state.h"
#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/player/sample_database.h"
#include "db/records/record_dictionary.h"
#include "db/repair/repair_database.h"
#include "errors/error_handler.h"
#include "faults/child_run.h"
#include "faults/table_soundness.h"
#include "support/suite_config.h"

namespace faults_test {
namespace {

std::string reopen_reports;  // the host file of ReopenReports' child

void RecordReopenReport(int32_t code, const std::string&) {
  if (FILE* f = std::fopen(reopen_reports.c_str(), "a")) {
    std::fprintf(f, "%d\n", code);
    std::fclose(f);
  }
}

void WalkKeys(int table) {
  for (int k = 1; k <= db::PlayerTable(table).key_count && db::FatalError == 0; ++k) {
    db::KeyFile& keys = db::TableKeyFile(table, k);
    std::string key;
    int32_t record = 0;
    db::SeekKey(keys, key, record);
    for (int guard = 0; db::LastOk && db::FatalError == 0 && guard < 100000; ++guard) {
      db::ReadRecord(db::TableDataFile(table), record, db::TableBuffer(table).data());
      db::NextKey(keys, record, key);
    }
  }
}

}  // namespace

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

std::vector<std::string> DatabaseScenario::SuccessDiffers(const FileTree& after) const {
  const std::vector<std::string> differ = Differences(result_, after, InDbFolder);
  if (differ.empty()) return {};
  return {"ended as a success, but differs: " + Join(differ)};
}

std::string DatabaseScenario::BoxesShown() const { return testing_support::TempDrives::ReadFile(boxes_); }

std::string DatabaseScenario::ReopenReports(int table) {
  reopen_reports = drives_.root() + "/reopen.txt";
  std::remove(reopen_reports.c_str());
  const int status = RunInChild([table] {
    db::SetErrorReporter(RecordReopenReport);
    errors::SetStopExitCode(kStopped);
    if (db::OpenPlayerTable(table)) WalkKeys(table);
    if (db::FatalError == 0) db::CloseAllPlayerTables();
    return kDone;
  });
  const std::string reports = testing_support::TempDrives::ReadFile(reopen_reports);
  return status == kDone ? reports : reports + "ended with " + std::to_string(status) + "\n";
}

std::vector<std::string> DatabaseScenario::RepairProblems() {
  std::vector<std::string> found;
  const int repaired = RunInChild([this] {
    StartChild();
    return Repair();
  });
  if (repaired != kDone) found.push_back("the repair ended with " + std::to_string(repaired) + "; boxes: " + BoxesShown());
  for (int table = 1; table <= db::kPlayerTableCount; ++table) {
    if (table == db::dictionary::kPlchange) continue;  // it lives in the lookup folder
    for (const std::string& p : TableProblems(drives_.Host('C', kHostDbFolder), table))
      found.push_back("after the repair, " + p);
  }
  return found;
}

}  // namespace faults_test
