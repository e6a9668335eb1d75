// Sweeps over a program's work on the player database: tables opened one by
// one in normal mode (PLAYERN.DAT; CLUBDEF.DAT, which has no file-set stamp
// yet and takes PLAYERN.DAT's; CLUBSANC.DAT, which has no files yet and is
// created empty), a record added to the new table, and every table closed
// at the program's end.
//
// After a failure or a crash: it was reported (a box, then the stop) or the
// open said so, or the run was cut short; never a success with files other
// than a run without faults leaves.
// Every file is as it started or as that run left it, or its table reopens
// (without a report, or with a damaged file's report) and the repair makes
// every table sound; no file is left that neither run has, and "DBOPEN" stays
// only when the program stopped (with a table open, or on the failed delete
// of the marker itself, which its box names) or crashed.
#include <gtest/gtest.h>

#include <set>

#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_layouts.h"
#include "faults/database_scenario.h"

namespace faults_test {
namespace {

namespace dictionary = db::dictionary;

constexpr int kTablesOpened[] = {dictionary::kPlayern, dictionary::kClubdef, dictionary::kClubsanc};

std::string HostDbFile(std::string_view file) { return std::string(kHostDbFolder) + std::string(file); }

// The table a file of the working folder belongs to, 0 for none.
int TableOfFile(const std::string& name) {
  for (int table = 1; table <= db::kPlayerTableCount; ++table) {
    const db::PlayerTableDef& def = db::PlayerTable(table);
    if (name == HostDbFile(def.data_file)) return table;
    for (int k = 0; k < def.key_count; ++k)
      if (name == HostDbFile(def.keys[size_t(k)].file)) return table;
  }
  return 0;
}

class PlayerOpenScenario : public DatabaseScenario {
 public:
  PlayerOpenScenario() : DatabaseScenario(false, false) {
    std::string& clubdef = start_.at(HostDbFile("CLUBDEF.DAT"));
    clubdef[12] = clubdef[13] = '\0';  // header word 1: no file-set stamp
    start_.erase(HostDbFile("CLUBSANC.DAT"));
    start_.erase(HostDbFile("CLUBSANC.K1"));
  }

  std::string Name() const override { return "player database opening"; }

  int Work() override {
    StartChild();
    for (int table : kTablesOpened) {
      if (!db::OpenPlayerTable(table)) {
        db::CloseAllPlayerTables();  // the program's end, as its shutdown hook closes
        return kRefused;
      }
    }
    db::BlankRecord(dictionary::kClubsanc);
    db::RecordView record = db::TableRecord(dictionary::kClubsanc);
    record.Set(db::PlayerLayout(dictionary::kClubsanc).FieldNumber("CLUB_NO"), "100001");
    db::AddCurrentRecord(dictionary::kClubsanc);
    db::CloseAllPlayerTables();
    return kDone;
  }

  std::vector<std::string> Check(int status, Trial) override {
    std::vector<std::string> found;
    const FileTree after = ReadTree(HostRoot());
    const std::string boxes = BoxesShown();
    // DBOPEN stays after a stop with a table open, and after a crash: it
    // tells the next program that the run ended with its tables open.
    const bool crashed = status == platform::posix::faults::kCrashedStatus;
    if (after.contains(kHostOpenMarker) && status != kStopped && !crashed)
      found.push_back("DBOPEN left, though every table is closed");
    if (status == kDone) {
      for (std::string& v : SuccessDiffers(after)) found.push_back(std::move(v));
      return found;
    }
    if (status == kStopped && boxes.empty()) found.push_back("stopped without showing why");
    std::set<int> changed;
    for (const auto& [name, bytes] : after) {
      if (!InDbFolder(name) || name == kHostOpenMarker) continue;
      const auto old_file = start_.find(name), new_file = result_.find(name);
      const bool old_whole = old_file != start_.end() && old_file->second == bytes;
      if (old_whole || (new_file != result_.end() && new_file->second == bytes)) continue;
      const int table = TableOfFile(name);
      if (table == 0) found.push_back(name + " left, neither run has it");
      else changed.insert(table);
    }
    // A table with a file neither old nor new reopens without a report and
    // with sound key files, or with a damaged file's report, and the repair
    // mends it. The engine keeps no journal: a close cut short between a new
    // key page and the header that links it leaves the page outside the tree
    // and the record without its key, which only the repair finds.
    bool repair = false;
    for (int table : changed) {
      const std::string reports = ReopenReports(table);
      if (reports.empty() || reports == "1003\n" || reports == "1004\n" || reports == "-100\n") {
        repair = true;
      } else {
        found.push_back("the reopen of table " + std::to_string(table) + " reported " + reports);
      }
    }
    if (repair) {
      for (std::string& p : RepairProblems()) found.push_back(std::move(p));
    }
    return found;
  }
};

TEST(PlayerOpenSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  PlayerOpenScenario scenario;
  ExpectSweepKeepsInvariants(scenario);
}

// Faults the sweep found, kept as cases of this scenario. A creation of
// CLUBSANC cut short left its data file without key files, refused by every
// later open until a repair: the key files are now made first. The open
// marker's failed delete at the last close went unreported and the marker
// stayed. The marker is now flushed, with its folder, before the tables
// change: a failure there is reported too.
TEST(PlayerOpenSweep, FaultsFoundStayMended) {
  PlayerOpenScenario scenario;
  using platform::posix::faults::Op;
  ExpectPointsMended(scenario, {{"DBOPEN cannot be flushed", 21, Trial::kError, Op::kFlush},
                                {"the folder cannot be flushed after DBOPEN's creation", 22, Trial::kError, Op::kFlush},
                                {"the new table's key file cannot be created", 46, Trial::kError, Op::kCreate},
                                {"the key file's header cannot be written", 47, Trial::kError, Op::kWrite},
                                {"the new data file cannot be created", 50, Trial::kError, Op::kCreate},
                                {"the new data file's header cannot be read back", 52, Trial::kError, Op::kRead},
                                {"the new data file's header cannot be written", 53, Trial::kError, Op::kWrite},
                                {"DBOPEN cannot be deleted at the last close", 74, Trial::kError, Op::kDelete}});
}

// A power loss just after CLUBSANC was created left its data file with a
// header never written (zeros): the repair refused it with 1003 and stopped.
// It now rebuilds the table empty and says so.
TEST(PlayerOpenSweep, PowerLossesFoundStayMended) {
  PlayerOpenScenario scenario;
  ExpectPointsMended(scenario, {{"CLUBSANC.DAT's header lost", 14, Trial::kPowerLoss},
                                {"CLUBSANC.DAT's header lost, later", 20, Trial::kPowerLoss}});
}

}  // namespace
}  // namespace faults_test
