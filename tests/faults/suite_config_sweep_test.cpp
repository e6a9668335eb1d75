// Sweeps over a program's start reading CS.CFG from its current folder (C:\)
// and reporting a failed read once its error handler is in place.
//
// After a failure: it was reported (a box, then the stop), or the run ended
// with the configuration of a run without faults, or, when the file could
// not be opened at all (no read was made), with every default, as for a
// missing file. Nothing is written on drive C: but the error log.
#include <gtest/gtest.h>

#include <string>

#include "errors/error_handler.h"
#include "faults/database_scenario.h"
#include "faults/fault_trials.h"
#include "support/suite_config.h"

namespace faults_test {
namespace {

namespace f = platform::posix::faults;
using testing_support::TempDrives;

class SuiteConfigScenario : public DatabaseScenario {
 public:
  SuiteConfigScenario() : DatabaseScenario(false, false), loaded_(drives_.root() + "/loaded.bin") {
    support::SuiteConfigRecord file;
    file.SetDir(support::config_layout::kDatabaseDir, "C:\\CLUB\\DBASE\\");
    file.SetDir(support::config_layout::kPlayerDir, "C:\\CLUB\\PLAYER\\");
    file.SetDir(support::config_layout::kTournamentDir, "C:\\CLUB\\TOURNDB\\");
    file.SetChars(support::config_layout::kPrinterName, "Laser 5             ");
    file.bytes[support::config_layout::kFormatMark] = 1;
    start_["CS.CFG"] = std::string(file.bytes.begin(), file.bytes.end());
    // What a program starting without CS.CFG loads.
    support::LoadSuiteConfig();
    defaults_ = Image();
  }

  std::string Name() const override { return "CS.CFG"; }

  int Work() override {
    StartChild();
    support::LoadSuiteConfig();
    errors::CheckSuiteConfigRead();
    TempDrives::WriteFile(loaded_, Image());
    return kDone;
  }

  void Learn() override { result_ = TempDrives::ReadFile(loaded_); }

  std::vector<std::string> Check(int status, Trial) override {
    std::vector<std::string> found;
    const auto written =
        Differences(start_, ReadTree(HostRoot()), [](const std::string& name) { return !IsErrorLog(name); });
    if (!written.empty()) found.push_back("written: " + Join(written));
    if (status == kDone) {
      const std::string loaded = TempDrives::ReadFile(loaded_);
      const bool unopened = f::Counted().per_op[int(f::Op::kRead)] == 0;
      if (loaded != result_ && !(unopened && loaded == defaults_))
        found.push_back(unopened ? "not opened, and not every default loaded"
                                 : "ended as a success with another configuration");
      return found;
    }
    if (status != kStopped || BoxesShown().empty()) found.push_back("failed without showing why");
    return found;
  }

 private:
  static std::string Image() {
    return std::string(support::SuiteConfig.bytes.begin(), support::SuiteConfig.bytes.end());
  }

  std::string loaded_;  // the host file the child leaves the loaded record in
  std::string result_, defaults_;
};

TEST(SuiteConfigSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  SuiteConfigScenario scenario;
  ExpectFaultTrialsKeepInvariants(scenario);
}

// The fault the sweep found, kept as a case of this scenario: a read that
// failed was taken for the end of a shorter, older file, and the program
// went on with the default folders.
TEST(SuiteConfigSweep, FaultsFoundStayMended) {
  SuiteConfigScenario scenario;
  ExpectPointsMended(scenario, {{"CS.CFG cannot be read", 2, Trial::kError, platform::posix::faults::Op::kRead}});
}

}  // namespace
}  // namespace faults_test
