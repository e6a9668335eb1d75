// Sweeps over the club list: CLUB3.DAT of the working folder loaded, a group
// code and a category letter added, the list saved.
//
// After a failure: it was reported (a box, then the stop), or the run ended
// with the files of a run without faults; CLUB3.DAT is the old list or the
// new one whole, and no other file is left in the working folder.
#include <gtest/gtest.h>

#include "db/player/club_list.h"
#include "faults/database_scenario.h"
#include "faults/fault_trials.h"

namespace faults_test {
namespace {

constexpr const char* kHostClubList = "TALLYMAT/DBASE/CLUB3.DAT";

class ClubListScenario : public DatabaseScenario {
 public:
  ClubListScenario() : DatabaseScenario(false, false) {
    std::string list = "ABC\r\nPT\r\n";
    for (int group = 100; group < 160; ++group) list += std::to_string(group) + "\r\n";
    start_[kHostClubList] = list;
  }

  std::string Name() const override { return "club list"; }

  int Work() override {
    StartChild();
    db::ClubList = {};
    db::LoadClubList();
    db::AddGroup("0AB");
    db::ClubList.CategoryLettersA += "D";
    db::SaveClubList();
    return kDone;
  }

  std::vector<std::string> Check(int status, Trial) override {
    const FileTree after = ReadTree(HostRoot());
    if (status == kDone) return SuccessDiffers(after);
    std::vector<std::string> found;
    if (status != kStopped || BoxesShown().empty()) found.push_back("failed without showing why");
    const auto list = after.find(kHostClubList);
    if (list == after.end() || (list->second != start_.at(kHostClubList) && list->second != result_.at(kHostClubList)))
      found.push_back("CLUB3.DAT is neither the old list nor the new one");
    const auto other = Differences(start_, after, [](const std::string& name) {
      return InDbFolder(name) && name != kHostClubList;
    });
    if (!other.empty()) found.push_back("other files changed: " + Join(other));
    return found;
  }
};

TEST(ClubListSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  ClubListScenario scenario;
  ExpectFaultTrialsKeepInvariants(scenario);
}

// Faults the sweep found, kept as cases of this scenario: a list that could
// not be opened was taken for a missing one, and its defaults saved over it;
// a save that failed left CLUB3.DAT cut short.
TEST(ClubListSweep, FaultsFoundStayMended) {
  ClubListScenario scenario;
  using platform::posix::faults::Op;
  ExpectPointsMended(scenario, {{"CLUB3.DAT cannot be opened", 1, Trial::kError, Op::kOpen},
                                {"the list cannot be written", 6, Trial::kError, Op::kWrite},
                                {"the written list cannot be flushed", 7, Trial::kError, Op::kFlush},
                                {"the written list cannot replace the old one", 8, Trial::kError, Op::kRename}});
}

}  // namespace
}  // namespace faults_test
