// Sweeps over the setup's install step over an older installation: the
// wizard on the headless UI unpacks the three parts of the package into
// D:\TALLYMAT, which holds the older version of every file, then starts the
// installer.
//
// After a failure: the copy's failure is shown ("Copying ... failed."), the
// installer is not started, and every old file is as it was or replaced
// whole, with no other file left in the folder. After a crash the same holds
// of the folder (but for the copier's work file, and after a power loss a
// file new to the folder cut short), and a rerun installs everything.
#include <gtest/gtest.h>

#include <filesystem>

#include "faults/child_run.h"
#include "faults/wizard_scenario.h"
#include "setup/file_copier.h"
#include "setup/package_bytes.h"
#include "ui/application.h"

namespace faults_test {
namespace {

using testing_support::TempDrives;

constexpr const char* kFolder = "d/TALLYMAT/";

class SetupScenario : public WizardScenario {
 public:
  SetupScenario() : WizardScenario("CDE") {
    const std::pair<const char*, std::string> old_files[] = {
        {"SCORE.OVR", "overlay"},         {"DRIM3.EXE", "drim"},   {"LEAD.EXE", "old lead"},
        {"INSTALL.EXE", "old installer"}, {"A.DAT", package_bytes::Pattern(5000, 21)},
        {"B.DAT", "old bravo"},           {"C.DAT", package_bytes::Pattern(70000, 22)}};
    for (const auto& [name, bytes] : old_files) TempDrives::WriteFile(Host('D', "TALLYMAT\\" + std::string(name)), bytes);
    std::filesystem::create_directories(Host('E', ""));
    start_ = ReadTree(drives_.root());
  }

  std::string Name() const override { return "setup over an older installation"; }

  // Start, then Next three times: the install step.
  int Work() override {
    auto form = OpenWizard();
    for (int step = 0; step < 3 && !ui::Terminated(); ++step) form->GoNext();
    KeepBoxes();
    return started_ ? kDone : kStopped;
  }

  std::vector<std::string> Check(int status, Trial trial) override {
    const bool crashed = status == platform::posix::faults::kCrashedStatus;
    std::vector<std::string> found =
        NeitherOldNorNew(kFolder, [&](const std::string& name) { return crashed && MayBeLeftByACrash(name, trial); });
    if (status == kDone) {
      // The installation found or, when D:\TALLYMAT could not be looked at,
      // a new one in C:\TALLYMAT: one of them holds the new version whole.
      const FileTree after = ReadTree(drives_.root());
      if (!Differences(result_, after, InFolder).empty() && !WholeOnC(after))
        found.push_back("the installer started, but no folder holds the new version whole");
      return found;
    }
    if (status == kStopped && BoxesShown().empty()) found.push_back("the installer was not started, and no box said why");
    if (status == platform::posix::faults::kCrashedStatus) {
      const int rerun = RunInChild([this] { return Work(); });
      const auto differ = Differences(result_, ReadTree(drives_.root()), InFolder);
      if (rerun != kDone || !differ.empty())
        found.push_back("the rerun ended with " + std::to_string(rerun) + ", differing in " + Join(differ));
    }
    return found;
  }

 private:
  static bool InFolder(const std::string& name) { return name.starts_with(kFolder); }

  // What a crash may leave until the rerun, which the rerun's check holds
  // to the run without faults: the copier's work file, and after a power
  // loss a file new to the folder cut short (only a copy that replaces a
  // file is flushed before it takes its name).
  bool MayBeLeftByACrash(const std::string& name, Trial trial) const {
    if (name == std::string(kFolder) + setup::kCopyTemporaryName) return true;
    return trial == Trial::kPowerLoss && !start_.contains(name);
  }

  // Every file the new version put into D:\TALLYMAT, in C:\TALLYMAT instead.
  bool WholeOnC(const FileTree& after) const {
    for (const auto& [name, bytes] : result_) {
      const auto old_file = start_.find(name);
      if (!InFolder(name) || (old_file != start_.end() && old_file->second == bytes)) continue;
      const auto on_c = after.find("c/TALLYMAT/" + name.substr(std::string(kFolder).size()));
      if (on_c == after.end() || on_c->second != bytes) return false;
    }
    return true;
  }
};

TEST(SetupSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  SetupScenario scenario;
  ExpectSweepKeepsInvariants(scenario);
}

}  // namespace
}  // namespace faults_test
