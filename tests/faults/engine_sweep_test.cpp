// Sweeps over an engine run on a table of the club database: records added
// with their keys, records deleted with their keys, the files flushed and
// closed. After a failure or a crash the files reopen (the keys walked, each
// record they name read) without a report or with a damaged file's report,
// and the repair makes the table sound again. A power loss may leave key
// pages that disagree without a report: the open marker left behind must
// then tell of the run that ended with the table open.
#include <gtest/gtest.h>

#include "db/engine/engine_state.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/records/record_dictionary.h"
#include "faults/database_scenario.h"
#include "faults/table_soundness.h"

namespace faults_test {
namespace {

constexpr int kAttend = db::dictionary::kAttend;  // three keys, all allowing duplicates

class EngineScenario : public DatabaseScenario {
 public:
  EngineScenario() : DatabaseScenario(false, false) {}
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

  std::vector<std::string> Check(int status, Trial) override {
    if (status == kDone) return SuccessDiffers(ReadTree(HostRoot()));
    std::vector<std::string> found;
    if (status == kStopped && BoxesShown().empty()) found.push_back("stopped without showing why");
    // The engine keeps no journal. A run cut short may leave a record
    // without its keys, which the repair mends; and a power loss a key file
    // whose pages disagree, which reads without a report. The open marker
    // left behind tells the suite's programs that the run ended with the
    // table open, and the repair mends that too. Without the marker the
    // files' structure must be sound.
    const bool marker_left = testing_support::TempDrives::Exists(HostRoot() + "/" + kHostOpenMarker);
    const bool crashed = status == platform::posix::faults::kCrashedStatus;
    const std::string reports = ReopenReports(kAttend);
    if (!reports.empty() && reports != "1003\n" && reports != "1004\n" && reports != "-100\n") {
      found.push_back("the reopen reported " + reports);
    } else if (reports.empty() && !(crashed && marker_left)) {
      for (const std::string& p : TableProblems(drives_.Host('C', kHostDbFolder), kAttend, false))
        found.push_back("reopened without a report, but " + p);
    }
    for (std::string& p : RepairProblems()) found.push_back(std::move(p));
    return found;
  }

 private:
  static void Load(int32_t slot) {
    db::CurrentRecordNo(kAttend) = slot;
    db::LastOk = true;
    db::ReadCurrentRecord(kAttend);
  }
};

TEST(EngineSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  EngineScenario scenario;
  ExpectSweepKeepsInvariants(scenario);
}

}  // namespace
}  // namespace faults_test
