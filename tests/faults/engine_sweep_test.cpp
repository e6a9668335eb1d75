// Sweeps over an engine run on a table of the club database: records added
// with their keys, records deleted with their keys, the files flushed and
// closed. After a failure or a crash the files reopen (the keys walked, each
// record they name read) without a report or with a damaged file's report,
// and the repair makes the table sound again.
#include <gtest/gtest.h>

#include <cstdio>

#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/records/record_dictionary.h"
#include "errors/error_handler.h"
#include "faults/child_run.h"
#include "faults/database_scenario.h"
#include "faults/table_soundness.h"

namespace faults_test {
namespace {

constexpr int kAttend = db::dictionary::kAttend;  // three keys, all allowing duplicates

std::string reports_file;  // the reopen's reports, one code a line

void RecordReport(int32_t code, const std::string&) {
  if (FILE* f = std::fopen(reports_file.c_str(), "a")) {
    std::fprintf(f, "%d\n", code);
    std::fclose(f);
  }
}

class EngineScenario : public DatabaseScenario {
 public:
  EngineScenario() : DatabaseScenario(false, false) { reports_file = drives_.root() + "/reports.txt"; }
  std::string Name() const override { return "engine run"; }

  int Work() override {
    StartChild();
    if (!db::OpenPlayerTable(kAttend)) return kRefused;
    for (int32_t slot = 1; slot <= 8; ++slot) {  // copies of records, with their keys
      Load(slot);
      db::AddCurrentRecord(kAttend);
    }
    for (int32_t slot : {2, 5, 9}) {  // and deletes, with theirs
      Load(slot);
      db::DeleteCurrentRecord(kAttend);
    }
    db::FlushRecordFile(db::TableDataFile(kAttend));
    for (int k = 1; k <= 3; ++k) db::FlushKeyFile(db::TableKeyFile(kAttend, k));
    db::ClosePlayerTable(kAttend);
    return kDone;
  }

  void Learn() override { result_ = ReadTree(HostRoot()); }

  std::vector<std::string> Check(int status, Trial) override {
    std::vector<std::string> found;
    const FileTree after = ReadTree(HostRoot());
    if (status == kDone) {
      // The open marker's delete at the last close reports nothing when it
      // fails: the marker then stays, and the suite's programs take the
      // database for open until its next close.
      const auto differ = Differences(result_, after, [](const std::string& n) {
        return InDbFolder(n) && !n.ends_with("/DBOPEN");
      });
      if (!differ.empty()) found.push_back("ended as a success, but differs: " + Join(differ));
      return found;
    }
    if (status == kStopped && BoxesShown().empty()) found.push_back("stopped without showing why");
    std::remove(reports_file.c_str());
    const int reopened = RunInChild([this] { return Reopen(); });
    const std::string reports = testing_support::TempDrives::ReadFile(reports_file);
    if (reopened != kDone) {
      found.push_back("the reopen ended with " + std::to_string(reopened));
    } else if (!reports.empty() && reports != "1003\n" && reports != "1004\n" && reports != "-100\n") {
      found.push_back("the reopen reported " + reports);
    } else if (reports.empty()) {
      // The engine keeps no journal: a run cut short may leave a record
      // without its keys, which the repair mends; the files' structure must
      // be sound.
      for (const std::string& p : TableProblems(drives_.Host('C', kHostDbFolder), kAttend, false))
        found.push_back("reopened without a report, but " + p);
    }
    const int repaired = RunInChild([this] {
      StartChild();
      return Repair();
    });
    if (repaired != kDone) found.push_back("the repair ended with " + std::to_string(repaired));
    for (int table = 1; table <= db::kPlayerTableCount; ++table) {
      if (table == db::dictionary::kPlchange) continue;  // it lives in the lookup folder
      for (const std::string& p : TableProblems(drives_.Host('C', kHostDbFolder), table))
        found.push_back("after the repair, " + p);
    }
    return found;
  }

 private:
  static void Load(int32_t slot) {
    db::CurrentRecordNo(kAttend) = slot;
    db::LastOk = true;
    db::ReadCurrentRecord(kAttend);
  }

  // Opens the table, walks each key from its first entry and reads every
  // record an entry names; reports go to the reports file and return.
  int Reopen() {
    StartChild();
    db::SetErrorReporter(RecordReport);
    if (db::OpenPlayerTable(kAttend)) {
      for (int k = 1; k <= 3 && db::FatalError == 0; ++k) {
        db::KeyFile& keys = db::TableKeyFile(kAttend, k);
        std::string key;
        int32_t record = 0;
        db::SeekKey(keys, key, record);
        for (int guard = 0; db::LastOk && db::FatalError == 0 && guard < 100000; ++guard) {
          db::ReadRecord(db::TableDataFile(kAttend), record, db::TableBuffer(kAttend).data());
          db::NextKey(keys, record, key);
        }
      }
    }
    db::SetErrorReporter(errors::ReportError);
    if (db::FatalError == 0) db::CloseAllPlayerTables();
    return kDone;
  }

  FileTree result_;
};

TEST(EngineSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  EngineScenario scenario;
  ExpectSweepKeepsInvariants(scenario);
}

}  // namespace
}  // namespace faults_test
