// Sweeps over the repair of a small club database (some tables in their
// older formats), with temporary files and in place.
//
// After a failure the error is reported (a box; the run never ends as a
// success with other files than a run without faults leaves) and no file
// outside the database folder changed. After a crash every data file is the
// old one or the complete new one (with temporary files), and a rerun
// completes with, byte for byte, the files of a run without faults.
#include <gtest/gtest.h>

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

  void Learn() override { result_ = ReadTree(HostRoot()); }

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
      if (!differ.empty()) found.push_back("ended as a success, but differs: " + Join(differ));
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
  bool in_place_;
  FileTree result_;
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
  ExpectPointsMended(scenario, {{"PLAYERN.DAT cannot be opened", 42},
                                {"PLAYERN.K1 cannot be made", 45},
                                {"PLAYERN.K3 cannot be made", 49}});
}

INSTANTIATE_TEST_SUITE_P(Modes, RepairSweep, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InPlace" : "TemporaryFiles"; });

}  // namespace
}  // namespace faults_test
