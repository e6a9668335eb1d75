// Sweeps over the repair of a small club database (some tables in their
// older formats), with temporary files and in place.
//
// After a failure the error is reported (a box; the run never ends as a
// success with other files than a run without faults leaves) and no file
// outside the database folder changed. A run with temporary files whose
// query of the drive's free space fails rebuilds in place (a repair never
// fills a drive it cannot measure): its success may leave the files of a
// run in place without faults instead. After a crash every data file is the
// old one or the complete new one (with temporary files), and a rerun
// completes with, byte for byte, the files of a run without faults.
#include <gtest/gtest.h>

#include <algorithm>

#include "faults/child_run.h"
#include "faults/database_scenario.h"

namespace faults_test {
namespace {

class RepairScenario : public DatabaseScenario {
 public:
  explicit RepairScenario(bool in_place) : DatabaseScenario(true, in_place), in_place_(in_place) {}
  std::string Name() const override { return in_place_ ? "repair in place" : "repair with temporary files"; }

  int Work() override {
    StartChild();
    return Repair();
  }

  void Learn() override {
    DatabaseScenario::Learn();
    if (!in_place_) in_place_result_ = InPlaceResult();
  }

  std::vector<std::string> Check(int status, Trial) override {
    std::vector<std::string> found;
    const FileTree after = ReadTree(HostRoot());
    // Outside the database folder only the error log may change, and the
    // lookup folder's files as the repair writes them.
    for (const std::string& name : Differences(start_, after, [](const std::string& n) {
           return !InDbFolder(n) && !IsErrorLog(n);
         })) {
      if (Differences(result_, after, [&](const std::string& n) { return n == name; }).size() > 0) {
        found.push_back(name + " outside the database folder changed");
      }
    }
    if (!in_place_) {
      for (const auto& [name, bytes] : after) {
        if (!InDbFolder(name) || !name.ends_with(".DAT")) continue;
        const auto old_file = start_.find(name), new_file = result_.find(name);
        if ((old_file == start_.end() || old_file->second != bytes) &&
            (new_file == result_.end() || new_file->second != bytes))
          found.push_back(name + " is neither the old nor the new data file");
      }
    }
    if (status == kDone) {
      const auto differ = Differences(result_, after, [](const std::string& n) { return InDbFolder(n); });
      if (!differ.empty() && !InPlaceResults(after, differ)) found.push_back("ended as a success, but differs: " + Join(differ));
      return found;
    }
    if (status == kStopped && BoxesShown().empty()) found.push_back("stopped without showing why");
    const int rerun = RunInChild([this] { return Work(); });
    if (rerun != kDone) {
      found.push_back("the rerun ended with " + std::to_string(rerun) + "; boxes: " + BoxesShown());
    } else {
      const auto differ = Differences(result_, ReadTree(HostRoot()), [](const std::string& n) { return InDbFolder(n); });
      if (!differ.empty()) found.push_back("the rerun's files differ: " + Join(differ));
    }
    return found;
  }

 private:
  // The files of a run without faults that had to work in place.
  FileTree InPlaceResult() {
    Prepare();
    BlockTemporaryFiles();
    EXPECT_EQ(RunInChild([this] { return Work(); }), kDone);
    FileTree tree = ReadTree(HostRoot());
    std::erase_if(tree, [](const auto& entry) { return IsTemporaryFileBlock(entry.first); });
    return tree;
  }

  // Whether each of the files named is what a repair in place leaves.
  bool InPlaceResults(const FileTree& after, const std::vector<std::string>& names) const {
    return !in_place_ && Differences(in_place_result_, after, [&](const std::string& n) {
                           return std::find(names.begin(), names.end(), n) != names.end();
                         }).empty();
  }

  bool in_place_;
  FileTree in_place_result_;
};

class RepairSweep : public ::testing::TestWithParam<bool> {};

// The repair is the longest scenario: its sweep runs in make check-faults.
TEST_P(RepairSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  if (!FullSweep()) GTEST_SKIP() << "the repair's sweep runs in make check-faults";
  RepairScenario scenario(GetParam());
  ExpectSweepKeepsInvariants(scenario);
}

// Faults the sweep found, kept as cases of the repair with temporary files:
// each was a run that ended as a success with a table left as it was,
// because its data file could not be opened or a key file not made.
TEST(RepairSweepCases, FaultsFoundStayMended) {
  RepairScenario scenario(false);
  using platform::posix::faults::Op;
  ExpectPointsMended(scenario, {{"PLAYERN.DAT cannot be opened", 41, Trial::kError, Op::kOpen},
                                {"PLAYERN.K1 cannot be made", 44, Trial::kError, Op::kCreate},
                                {"PLAYERN.K3 cannot be made", 48, Trial::kError, Op::kCreate}});
}

// Found later: a stored record size that could not be read was taken for
// a missing file's, and the older PLAYERN.DAT opened (and adopted) at the
// current size, its records misread; and a table whose temporary file
// could not be made, or whose drive could not be measured, rebuilt in place
// is a sound result the sweep must take.
TEST(RepairSweepCases, LaterFaultsStayMended) {
  RepairScenario scenario(false);
  using platform::posix::faults::Op;
  ExpectPointsMended(scenario, {{"PLAYERN.DAT cannot be opened for its stored size", 39, Trial::kError, Op::kOpen},
                                {"PLAYERN.DAT's stored size cannot be read", 40, Trial::kError, Op::kRead},
                                {"the drive's free space cannot be read", 54, Trial::kError, Op::kFolder},
                                {"PLAYERN.TMP cannot be made", 55, Trial::kError, Op::kCreate}});
}

INSTANTIATE_TEST_SUITE_P(Modes, RepairSweep, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InPlace" : "TemporaryFiles"; });

}  // namespace
}  // namespace faults_test
